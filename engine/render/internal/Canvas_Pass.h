#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: draws a Canvas_2D's quads (GL).
#include "engine/render/Render_Stats.h"
#include "engine/render/internal/Gl_Cache.h"

namespace Engine {

class Canvas_2D;

class Canvas_Pass {
public:
    explicit Canvas_Pass(Gl_Cache& cache);
    ~Canvas_Pass();
    Canvas_Pass(const Canvas_Pass&) = delete;
    Canvas_Pass& operator=(const Canvas_Pass&) = delete;

    // Into the bound framebuffer of the given size, over what is there.
    void Draw(const Canvas_2D& canvas, glm::ivec2 size, Render_Stats& stats);

private:
    Gl_Cache& Cache;
    Gl_Program Program;
    GLuint Vao = 0, Vertices = 0, Indices = 0;
    std::size_t Index_Quads = 0;
};

} // namespace Engine
