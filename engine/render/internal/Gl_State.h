#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: the fixed-function GL state, as last set (it brings in GL).
#include "engine/render/Render_State.h"

#include <epoxy/gl.h>

namespace Engine {

// Every pass sets blending, culling, colour, depth and stencil state through this, so a draw changes
// only what differs from the draw before it and no pass restores anything behind it. Whoever changes
// one of these states with GL directly calls Forget.
class Gl_State {
public:
    void Apply(const Render_State& state);
    // Full colour, depth and stencil write masks and no scissor, so a glClear clears everything asked.
    void Prepare_Clear();
    // The next Apply sets every state.
    void Forget() { Known = false; }

private:
    Render_State Applied;
    bool Known = false;
};

} // namespace Engine
