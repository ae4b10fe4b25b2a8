#include "engine/render/Buffered_Reader.h"

#include "engine/render/Render_Target.h"
#include "engine/render/Synchronous_Reader.h"
#include "engine/render/internal/Gl_Cache.h"

#include <cstring>

namespace Engine {

struct Buffered_Reader::Entry {
    std::shared_ptr<Life_Block> Life;
    GLuint Buffer = 0;
    GLsync Fence = nullptr;
    glm::ivec2 Size{0};
    std::uint64_t Buffer_Version = 0; // the target version the buffer holds (0: none)
    Cpu_Image Image;                  // the last picture answered
    std::uint64_t Image_Version = 0;
    int Image_Levels = 0;
    std::uint64_t Last_Read = 0;

    ~Entry() {
        if (Fence) glDeleteSync(Fence);
        if (Buffer) glDeleteBuffers(1, &Buffer);
    }
};

Buffered_Reader::Buffered_Reader(Gl_Cache& cache, bool pixel_buffers)
    : Cache(cache), Direct(std::make_unique<Synchronous_Reader>(cache)), Pixel_Buffers(pixel_buffers) {}

Buffered_Reader::~Buffered_Reader() = default;

Cpu_Image Buffered_Reader::Read(const Render_Target& target, int level_count) {
    auto& slot = Entries[&target];
    if (slot && slot->Life != target.Get_Life()) slot.reset(); // a new target at a freed one's address
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->Life = target.Get_Life();
    }
    Entry& entry = *slot;
    entry.Last_Read = Frame;
    const std::uint64_t version = target.Get_Version();
    if (entry.Image_Version == version && entry.Image_Levels == level_count) {
        ++Count.Shared;
        return entry.Image;
    }
    const Gl_Target* gl = Cache.Find_Target(target);
    if (gl && entry.Fence && entry.Buffer_Version == version && gl->Size == entry.Size) {
        // Copied right after the render that made this version; by now the GPU has long finished it,
        // so the wait is a formality (bounded, should a driver be slow).
        glClientWaitSync(entry.Fence, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(entry.Fence);
        entry.Fence = nullptr;
        const std::size_t bytes = static_cast<std::size_t>(entry.Size.x) * entry.Size.y * 4;
        std::vector<std::uint8_t> texels(bytes);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, entry.Buffer);
        if (const void* mapped =
                glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, static_cast<GLsizeiptr>(bytes), GL_MAP_READ_BIT)) {
            std::memcpy(texels.data(), mapped, bytes);
            glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            entry.Image = Cpu_Image(entry.Size.x, entry.Size.y, std::move(texels), level_count);
            ++Count.Buffered;
        } else {
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
            entry.Image = Direct->Read(target, level_count);
            ++Count.Synchronous;
        }
    } else {
        entry.Image = Direct->Read(target, level_count);
        ++Count.Synchronous;
    }
    entry.Image_Version = version;
    entry.Image_Levels = level_count;
    return entry.Image;
}

void Buffered_Reader::Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) {
    if (done) done(Read(target));
}

void Buffered_Reader::On_Frame() {
    ++Frame;
    // Targets that are gone or no longer read stop being copied.
    std::erase_if(Entries, [this](const auto& item) {
        return !item.second || !item.second->Life->Alive || Frame - item.second->Last_Read > Watch_Frames;
    });
}

void Buffered_Reader::On_Rendered(const Render_Target& target) {
    if (!Pixel_Buffers) return;
    auto it = Entries.find(&target);
    if (it == Entries.end() || !it->second || it->second->Life != target.Get_Life()) return;
    Entry& entry = *it->second;
    const Gl_Target* gl = Cache.Find_Target(target);
    if (!gl) return;
    if (!entry.Buffer || entry.Size != gl->Size) {
        if (!entry.Buffer) glGenBuffers(1, &entry.Buffer);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, entry.Buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(gl->Size.x) * gl->Size.y * 4, nullptr,
                     GL_STREAM_READ);
        entry.Size = gl->Size;
    } else {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, entry.Buffer);
    }
    // The draws go to the GPU first: on Mesa's llvmpipe a read issued behind unflushed draws into the
    // same target can see them half done.
    glFlush();
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gl->Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, gl->Size.x, gl->Size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    if (entry.Fence) glDeleteSync(entry.Fence);
    entry.Fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    entry.Buffer_Version = target.Get_Version();
    // Submitted now, so the copy runs while the frame goes on.
    glFlush();
}

} // namespace Engine
