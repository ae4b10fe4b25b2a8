#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: reduced levels of a target built on the GPU (it brings in GL).
#include "engine/render/internal/Gl_Cache.h"

namespace Engine {

// Draws the next reduced level of a target into another: each texel the 2x2 box average of texels
// (2x, 2y) to (2x + 1, 2y + 1) of the source, clamped to its edge, rounded as (a + b + c + d + 2) / 4 in
// whole bytes, so the result is texel for texel Cpu_Image's level. The destination must be the
// source's integer halves (at least 1) in size.
class Reduce_Pass {
public:
    explicit Reduce_Pass(Gl_Cache& cache);
    ~Reduce_Pass();
    Reduce_Pass(const Reduce_Pass&) = delete;
    Reduce_Pass& operator=(const Reduce_Pass&) = delete;

    // False if the program did not build (logged once); the draw framebuffer binding is kept.
    bool Draw(const Gl_Target& source, const Gl_Target& destination);
    // One channel (0 red .. 3 alpha) of a level packed four texels to a texel (Channel_Image's layout):
    // the level is the source's next reduced one (reduce) or the source itself, width texels wide; the
    // destination is (width + 3) / 4 by the level's height.
    bool Draw_Packed(const Gl_Target& source, const Gl_Target& destination, int channel, bool reduce,
                     int width);

private:
    bool Draw_With(const Gl_Program& program, GLint source_location, const Gl_Target& source,
                   const Gl_Target& destination);

    Gl_Cache& Cache;
    Gl_Program Program;
    Gl_Program Packed;
    GLint Packed_Locations[4] = {-1, -1, -1, -1}; // u_Source, u_Channel, u_Reduce, u_Width
    GLint Source_Location = -1;
    GLuint Vao = 0;
};

} // namespace Engine
