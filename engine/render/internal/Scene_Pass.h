#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: drawing one camera's view of the registered renderers (GL).
#include "engine/render/Camera.h"
#include "engine/render/Render_Stats.h"
#include "engine/render/internal/Gl_Cache.h"
#include "engine/render/internal/Render_Item.h"
#include "engine/render/internal/Shadow_Map.h"
#include "engine/render/internal/Sprite_Picture.h"

#include <glm/mat4x4.hpp>
#include <unordered_map>
#include <vector>

namespace Engine {

class Material;
class Render_Target;
class Renderer;
class Texture;
struct Gl_Program;

class Scene_Pass {
public:
    Scene_Pass(Renderer& renderer, Gl_Cache& cache);
    Scene_Pass(const Scene_Pass&) = delete;
    Scene_Pass& operator=(const Scene_Pass&) = delete;

    // Draws what the camera sees into the bound framebuffer of the given size. clear: honour the
    // camera's clear setting (later main cameras draw over the first one's picture).
    // mask: the layers drawn (the camera's Culling_Mask, or a part of it).
    void Draw(Camera& camera, glm::ivec2 size, bool clear, Render_Stats& stats, std::uint32_t mask);
    void Draw(Camera& camera, glm::ivec2 size, bool clear, Render_Stats& stats) {
        Draw(camera, size, clear, stats, camera.Culling_Mask);
    }
    // The layers of mask over what the bound framebuffer holds, tested against its depth: no clear and
    // no shadow pass (a window camera's overlay over its kept picture).
    void Draw_Over(Camera& camera, glm::ivec2 size, Render_Stats& stats, std::uint32_t mask);
    // An off-screen camera with a Sprite_Frame: draws its sprites in the frame's own space and, when
    // mode is Partial and the target still holds its last picture, only the rects where a sprite changed
    // (each cleared and drawn again from every sprite that touches it, in order, so it is the same as a
    // whole redraw). Whole redraws otherwise, and whenever something is not a sprite below the frame.
    // Returns whether anything was drawn.
    // Check: a whole redraw (into another target) that leaves the kept picture as it was.
    enum class e_Framed { Partial, Whole, Check };
    bool Draw_Framed(Camera& camera, const Render_Target& target, glm::ivec2 size, e_Framed mode,
                     Render_Stats& stats);
    // The camera's target was marked rendered / the camera is gone.
    void Note_Rendered(const Camera& camera, const Render_Target& target);
    void Forget(const Camera& camera) { Pictures.erase(&camera); }

private:
    struct Frame_Uniforms {
        glm::mat4 View, Projection, View_Projection;
        glm::vec3 Camera_Position, Light_Direction, Light_Color, Ambient_Color;
        float Time = 0.0f;
        Shadow_Map::Frame Shadow;
    };

    void Collect(Camera& camera, std::uint32_t mask);
    // The material's program: its shader's, with the shader's constants at the material's values.
    const Gl_Program* Program_For(const Material& material);
    void Set_Frame_Uniforms(const Camera& camera, glm::ivec2 size);
    void Clear(const Camera& camera);
    // The sprites of Transparent in the frame's space (false when one is not below it, or depends on
    // the light, time or camera place), with their picture items; Frame set to the frame's view.
    bool Frame_Items(const Camera& camera, glm::ivec2 size, std::vector<Sprite_Picture::Item>& items,
                     std::uint64_t& setup);
    void Draw_Opaque(Render_Stats& stats);
    // One mesh submesh with its model, normal and shadow uniforms; the winding follows a mirroring scale.
    void Draw_Mesh_Item(const Render_Item& item, Render_Stats& stats);
    void Draw_Transparent(Render_Stats& stats);
    // The sprite instances of Transparent into the instance buffer / the items [first, last) drawn from it.
    void Upload_Instances();
    void Draw_Transparent_Range(std::size_t first, std::size_t last, Render_Stats& stats);
    void Use_Program(const Gl_Program& program);
    void Apply_Material(const Gl_Program& program, const Material& material, Texture* main_texture);
    void Apply_States(const Material& material, bool sprite);
    void Draw_Sprite_Run(const Gl_Program& program, std::size_t first, std::size_t count,
                         Render_Stats& stats);

    Renderer& Owner;
    Gl_Cache& Cache;
    std::vector<Render_Item> Opaque;
    std::vector<Render_Item> Transparent;
    std::vector<float> Instance_Data;
    std::vector<float> Constant_Values; // Program_For's, kept to spare an allocation a draw
    Frame_Uniforms Frame;
    Shadow_Map Shadows;
    const Gl_Program* Current_Program = nullptr;
    std::unordered_map<const Camera*, Sprite_Picture> Pictures;
};

} // namespace Engine
