#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: a bound on how far the CPU runs ahead of the GPU (it brings in GL).
#include "engine/render/internal/Gl_Sync.h"

#include <deque>

namespace Engine {

// A fence at the end of every frame; a frame that ends with more than limit frames (itself included)
// still being drawn waits for the oldest of them, so the next frame's work starts at most limit frames
// ahead of the GPU. Without it a software rasterizer's queue of binned work grows to its own cap
// (dozens of passes, each holding its commands in memory) and the picture shown lags the input by as
// many frames. In a browser a wait may not block, so there it only forgets passed fences.
class Frame_Fences {
public:
    Frame_Fences() = default;
    ~Frame_Fences();
    Frame_Fences(const Frame_Fences&) = delete;
    Frame_Fences& operator=(const Frame_Fences&) = delete;

    // Limit 0: no bound (fences are neither set nor waited for).
    void End_Frame(int limit);
    // Frames ended whose drawing was not yet seen done.
    int Get_Pending() const { return static_cast<int>(Pending.size()); }

private:
    std::deque<GLsync> Pending;
};

} // namespace Engine
