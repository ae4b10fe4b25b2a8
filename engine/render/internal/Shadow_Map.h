#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: the directional light's shadow map (a GL depth texture and its framebuffer).
#include "engine/render/Render_Stats.h"
#include "engine/render/internal/Gl_Cache.h"
#include "engine/render/internal/Render_Item.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {

class Light;

class Shadow_Map {
public:
    // What the lit shaders need of this frame's map.
    struct Frame {
        glm::mat4 Matrix{0.0f}; // world to map texture coordinates and depth
        float Strength = 0.0f;
        float Bias = 0.0f;
        glm::vec2 Texel{0.0f}; // the soft filter's step in map coordinates (a texel, or finer)
    };

    explicit Shadow_Map(Gl_Cache& cache);
    ~Shadow_Map();
    Shadow_Map(const Shadow_Map&) = delete;
    Shadow_Map& operator=(const Shadow_Map&) = delete;

    // Fits the light's box to the opaque items (across the light the casters only, along it casters and
    // receivers), draws the casters' depth and gives the frame's values. The framebuffer binding is
    // restored; the viewport is left to the caller.
    // With reuse set, a map made from the same light and the same opaque items (meshes, poses, which cast)
    // is not drawn again: the frame's values are those of that map.
    Frame Render(const Light& light, const std::vector<Render_Item>& opaque, bool reuse, Render_Stats& stats);

    // Until a light casts shadows: one texel at the far plane, so everything is lit.
    GLuint Get_Texture() const { return Texture; }

private:
    Gl_Cache& Cache;
    GLuint Texture = 0;
    GLuint Framebuffer = 0;
    int Size = 0;
    std::uint64_t Drawn_Key = 0; // what the map holds; 0: nothing reusable
    Frame Drawn;
};

} // namespace Engine
