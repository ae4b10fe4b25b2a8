#pragma once
// Renderer internals: drawing one camera's view of the registered renderers (GL).
#include "engine/render/Gl_Cache.h"
#include "engine/render/Render_Stats.h"

#include <glm/mat4x4.hpp>
#include <vector>

namespace Engine {

class Camera;
class Material;
class Mesh;
class Renderer;
class Texture;
struct Gl_Program;

class Scene_Pass {
public:
    Scene_Pass(Renderer& renderer, Gl_Cache& cache);
    ~Scene_Pass();
    Scene_Pass(const Scene_Pass&) = delete;
    Scene_Pass& operator=(const Scene_Pass&) = delete;

    // Draws what the camera sees into the bound framebuffer of the given size. clear: honour the
    // camera's clear setting (later main cameras draw over the first one's picture).
    void Draw(Camera& camera, glm::ivec2 size, bool clear, Render_Stats& stats);

private:
    struct Item {
        glm::mat4 Model;
        const Mesh* Shape = nullptr; // null: a sprite
        std::uint32_t Submesh = 0;
        Material* Look = nullptr;
        const Gl_Program* Program = nullptr;
        Texture* Sprite_Texture = nullptr;
        glm::vec4 Tint{1.0f};
        int Sorting_Order = 0;
        std::uint64_t Serial = 0;
        bool Cast_Shadows = false;
        bool Receive_Shadows = true;
    };
    struct Frame_Uniforms {
        glm::mat4 View, Projection, View_Projection, Shadow_Matrix;
        glm::vec3 Camera_Position, Light_Direction, Light_Color, Ambient_Color;
        float Shadow_Strength = 0.0f, Shadow_Bias = 0.0f, Time = 0.0f;
        glm::vec2 Shadow_Texel{0.0f};
    };

    void Collect(Camera& camera);
    void Draw_Shadow_Map(Render_Stats& stats);
    void Draw_Opaque(Render_Stats& stats);
    // One mesh submesh with its model, normal and shadow uniforms; the winding follows a mirroring scale.
    void Draw_Mesh_Item(const Item& item, Render_Stats& stats);
    void Draw_Transparent(Render_Stats& stats);
    void Use_Program(const Gl_Program& program);
    void Apply_Material(const Gl_Program& program, const Material& material, Texture* main_texture);
    void Apply_States(const Material& material, bool sprite);
    void Draw_Sprite_Run(const Gl_Program& program, std::size_t first, std::size_t count,
                         Render_Stats& stats);

    Renderer& Owner;
    Gl_Cache& Cache;
    std::vector<Item> Opaque;
    std::vector<Item> Transparent;
    std::vector<float> Instance_Data;
    Frame_Uniforms Frame;
    bool Use_Shadows = false;
    GLuint Shadow_Texture = 0, Shadow_Framebuffer = 0;
    int Shadow_Size = 0;
    const Gl_Program* Current_Program = nullptr;
};

} // namespace Engine
