#include "engine/render/Synchronous_Reader.h"

#include "engine/render/Render_Target.h"
#include "engine/render/internal/Gl_Cache.h"

namespace Engine {

Cpu_Image Synchronous_Reader::Read(const Render_Target& target, int level_count) {
    const Gl_Target* gl = Cache.Find_Target(target);
    if (!gl) {
        // Never rendered: what a fresh target holds, transparent black.
        return Cpu_Image(target.Get_Width(), target.Get_Height(),
                         std::vector<std::uint8_t>(
                             static_cast<std::size_t>(target.Get_Width()) * target.Get_Height() * 4, 0),
                         level_count);
    }
    // Finish the GPU's work first: on Mesa's llvmpipe a read right after a render issued in the same
    // frame (a render-once camera) could otherwise come back transparent.
    glFinish();
    // Keep whatever framebuffer the caller was reading from.
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(gl->Size.x) * gl->Size.y * 4);
    glReadPixels(0, 0, gl->Size.x, gl->Size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    return Cpu_Image(gl->Size.x, gl->Size.y, std::move(texels), level_count);
}

void Synchronous_Reader::Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) {
    if (done) done(Read(target));
}

} // namespace Engine
