#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: the window's scene kept as a picture of its own (it brings in GL).
#include "engine/render/internal/Gl_Cache.h"

#include <cstdint>

namespace Engine {

// The main cameras' picture of the window (colour and depth), kept while their view stands still, so
// that a frame in which only the canvas or an overlay changed (confetti over a still cake) copies it
// instead of drawing every mesh again. The copy is texel for texel (texelFetch, no filtering, no blend)
// and carries the depth along, so what is drawn over it is hidden as it would be in the scene.
class Window_Picture {
public:
    // Made while the window's context is current: the picture's depth and stencil follow the window's.
    Window_Picture();
    ~Window_Picture();
    Window_Picture(const Window_Picture&) = delete;
    Window_Picture& operator=(const Window_Picture&) = delete;

    // Whether the picture shows the view whose key this is, at this size.
    bool Holds(std::uint64_t key, glm::ivec2 size) const { return Key == key && Key != 0 && Size == size; }
    // The framebuffer to draw the view with this key into (made, or remade at a new size); 0 if it
    // cannot be made, and then nothing is held.
    GLuint Begin(std::uint64_t key, glm::ivec2 size);
    // Copies the held picture, colour and depth, into the bound draw framebuffer at its origin (nothing
    // when nothing is held).
    void Copy(Gl_Cache& cache);
    // Holds nothing from now on (the GL objects are kept for the next still view).
    void Forget() { Key = 0; }

private:
    void Release();

    Gl_Program Program;
    GLint Color_Location = -1, Depth_Location = -1;
    GLuint Vao = 0, Framebuffer = 0, Color = 0, Depth = 0;
    bool Window_Stencil = false, Window_Depth_16 = false; // the window's buffers, as the picture's
    glm::ivec2 Made_Size{0};                              // of the GL objects
    std::uint64_t Key = 0;
    glm::ivec2 Size{0};
};

} // namespace Engine
