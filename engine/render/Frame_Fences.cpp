#include "engine/render/internal/Frame_Fences.h"
#include "engine/render/internal/Gl_Sync.h"

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool Can_Block = false; // WebGL's client waits may not block; the browser paces the frames
#else
constexpr bool Can_Block = true;
#endif
// Longer than a frame should ever take; past it the frame goes on rather than stall the loop.
constexpr GLuint64 Wait_Limit_Ns = 1'000'000'000;

} // namespace

Frame_Fences::~Frame_Fences() {
    for (GLsync fence : Pending)
        glDeleteSync(fence);
}

void Frame_Fences::End_Frame(int limit) {
    const auto drop_oldest = [this] {
        glDeleteSync(Pending.front());
        Pending.pop_front();
    };
    if (limit <= 0) {
        while (!Pending.empty())
            drop_oldest();
        return;
    }
    if (GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) Pending.push_back(fence);
    while (!Pending.empty() && Sync_Passed(glClientWaitSync(Pending.front(), 0, 0)))
        drop_oldest();
    while (static_cast<int>(Pending.size()) > limit) {
        if (Can_Block) glClientWaitSync(Pending.front(), GL_SYNC_FLUSH_COMMANDS_BIT, Wait_Limit_Ns);
        drop_oldest();
    }
}

} // namespace Engine
