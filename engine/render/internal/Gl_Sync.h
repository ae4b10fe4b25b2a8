#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: GL fences (it brings in GL).
#include <epoxy/gl.h>

namespace Engine {

// Whether a glClientWaitSync result says the fence has passed (a timeout or an error says it has not).
inline bool Sync_Passed(GLenum wait) {
    return wait == GL_ALREADY_SIGNALED || wait == GL_CONDITION_SATISFIED;
}

} // namespace Engine
