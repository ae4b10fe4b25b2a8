#include "engine/render/Buffered_Reader.h"

#include "engine/render/Render_Target.h"
#include "engine/render/Synchronous_Reader.h"
#include "engine/render/internal/Gl_Cache.h"
#include "engine/render/internal/Gl_Sync.h"
#include "engine/render/internal/Reduce_Pass.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#ifdef __EMSCRIPTEN__
#include <webgl/webgl2.h>
#endif
#include <vector>

namespace Engine {
namespace {

#ifdef __EMSCRIPTEN__
// WebGL 2 differs in three ways. A client wait may not block (Chromium's MAX_CLIENT_WAIT_TIMEOUT_WEBGL
// is 0); a fence passes only after the page has returned to the browser's event loop, so never within
// the frame that set it; and a buffer cannot be mapped for reading, only read with getBufferSubData. So
// the copy is issued right after the render (the command stream keeps it behind the render's draws),
// and the next frame's read finds it done, or waits for it inside getBufferSubData: never the finish
// and whole-picture read of the synchronous path.
constexpr bool Web_Gl = true;
constexpr GLuint64 Wait_Limit_Ns = 0;
#else
constexpr bool Web_Gl = false;
// Long enough for any frame; reached only if a driver is stuck, and then the read goes synchronous.
constexpr GLuint64 Wait_Limit_Ns = 1'000'000'000;
#endif

void Drop_Fence(GLsync& fence) {
    if (fence) glDeleteSync(fence);
    fence = nullptr;
}

// The bound pixel-pack buffer's first texels.size() bytes into texels; false when it cannot be read.
bool Read_Pack_Buffer(std::vector<std::uint8_t>& texels) {
    const auto bytes = static_cast<GLsizeiptr>(texels.size());
#ifdef __EMSCRIPTEN__
    glGetBufferSubData(GL_PIXEL_PACK_BUFFER, 0, bytes, texels.data());
    return true;
#else
    const void* mapped = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0, bytes, GL_MAP_READ_BIT);
    if (!mapped) return false;
    std::memcpy(texels.data(), mapped, texels.size());
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    return true;
#endif
}

glm::ivec2 Half(glm::ivec2 size) {
    return {std::max(size.x / 2, 1), std::max(size.y / 2, 1)};
}

// The halvings from a picture to level `level` of its chain: fewer when the chain ends at 1x1 first.
int Chain_Steps(glm::ivec2 size, int level) {
    int steps = 0;
    for (; steps < level && size != glm::ivec2(1); ++steps)
        size = Half(size);
    return steps;
}

// The size of level `level` of a picture's chain (its last level when the chain is shorter).
glm::ivec2 Level_Size(glm::ivec2 size, int level) {
    for (int k = 0; k < level && size != glm::ivec2(1); ++k)
        size = Half(size);
    return size;
}

} // namespace

struct Buffered_Reader::Entry {
    const Render_Target* Target = nullptr; // alive while Life is
    std::shared_ptr<Life_Block> Life;
    Ask Prepared; // what renders are prepared for: the last read's ask
    std::uint64_t Last_Read = 0;
    // Levels 1 .. Prepared.Level built on the GPU (for Level >= 1), each a target of the reader's own; for
    // a channel read the last one is that level's channel packed (Channel_Image's layout).
    std::vector<std::shared_ptr<Render_Target>> Reduced;
    // The render being copied: its version (0: none), the ask it was prepared for, its fences.
    std::uint64_t Pending_Version = 0;
    Ask Pending_Ask;
    GLsync Draw_Fence = nullptr; // after the render (and the reduced levels): the copy's source is done
    GLsync Copy_Fence = nullptr; // after the copy into Buffers[Copy_Buffer]
    bool Copy_Issued = false;
    GLuint Buffers[2] = {0, 0};
    glm::ivec2 Buffer_Size[2] = {glm::ivec2(0), glm::ivec2(0)};
    int Copy_Buffer = 0;
    glm::ivec2 Copy_Size{0};
    // A direct copy (Direct_Copies): the render's picture, read once its draws had passed their fence.
    Cpu_Image Copied;
    // The last picture answered, and earlier ones kept for their texels' memory (Take_Texels).
    Cpu_Image Image;
    Cpu_Image Spares[2];
    std::uint64_t Image_Version = 0;
    Ask Image_Ask;

    ~Entry() {
        Drop_Fence(Draw_Fence);
        Drop_Fence(Copy_Fence);
        glDeleteBuffers(2, Buffers);
    }
};

// Pictures given up are kept for their memory: the last one answered is still held by its reader (the
// painting steps keep the picture they measured), the one before is free by the next copy.
void Buffered_Reader::Keep_Spare(Entry& entry, Cpu_Image&& image) {
    if (image.Is_Empty()) return;
    entry.Spares[0] = std::move(entry.Spares[1]);
    entry.Spares[1] = std::move(image);
    image = Cpu_Image();
}

std::vector<std::uint8_t> Buffered_Reader::Spare_Texels(Entry& entry) {
    for (Cpu_Image& spare : entry.Spares) {
        std::vector<std::uint8_t> texels = spare.Take_Texels();
        if (!texels.empty()) return texels;
    }
    return {};
}

bool Buffered_Reader::Is_Software_Renderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string_view renderer(name);
    for (const std::string_view software : {"llvmpipe", "softpipe", "SwiftShader"})
        if (renderer.find(software) != std::string_view::npos) return true;
    return false;
}

Buffered_Reader::Buffered_Reader(Gl_Cache& cache, bool pixel_buffers)
    : Cache(cache), Direct(std::make_unique<Synchronous_Reader>(cache)), Pixel_Buffers(pixel_buffers),
      // A browser's read is a round trip to its GPU process whatever renders there: it keeps the buffers.
      Direct_Copies(!Web_Gl && Is_Software_Renderer()) {}

Buffered_Reader::~Buffered_Reader() = default;

Buffered_Reader::Entry& Buffered_Reader::Entry_Of(const Render_Target& target) {
    auto& slot = Entries[&target];
    if (slot && slot->Life != target.Get_Life()) slot.reset(); // a new target at a freed one's address
    if (!slot) {
        slot = std::make_unique<Entry>();
        slot->Target = &target;
        slot->Life = target.Get_Life();
    }
    return *slot;
}

Cpu_Image Buffered_Reader::Read(const Render_Target& target, int level_count) {
    return Answer(target, Ask{0, std::max(level_count, 1)});
}

Cpu_Image Buffered_Reader::Read_Level(const Render_Target& target, int level) {
    if (level <= 0) return Answer(target, Ask{0, 1});
    return Answer(target, Ask{level, 1});
}

Channel_Image Buffered_Reader::Read_Channel(const Render_Target& target, int level, int channel) {
    if (channel < 0 || channel > 3) return {};
    level = std::max(level, 0);
    const Cpu_Image packed = Answer(target, Ask{level, 1, channel});
    const glm::ivec2 size = Level_Size(target.Get_Size(), level);
    return packed.Is_Empty() ? Channel_Image() : Channel_Image(size.x, size.y, packed);
}

int Buffered_Reader::Levels_Of(Ask ask) {
    return ask.Level == 0 && ask.Channel < 0 ? ask.Level_Count : 1;
}

Cpu_Image Buffered_Reader::Answer(const Render_Target& target, Ask ask) {
    Entry& entry = Entry_Of(target);
    entry.Last_Read = Frame;
    const std::uint64_t version = target.Get_Version();
    if (entry.Image_Version == version && entry.Image_Ask == ask) {
        ++Count.Shared;
        return entry.Image;
    }
    Keep_Spare(entry, std::move(entry.Image)); // replaced below, whichever way this read is answered
    const Gl_Target* gl = Cache.Find_Target(target);
    bool answered = false;
    if (gl && entry.Pending_Version == version && entry.Pending_Ask == ask) {
        // Rendered and prepared in an earlier frame, or earlier in this one (a render-once camera): the
        // copy waits for its source's draws, then the map for the copy.
        if (!entry.Copy_Issued && entry.Draw_Fence &&
            Sync_Passed(glClientWaitSync(entry.Draw_Fence, GL_SYNC_FLUSH_COMMANDS_BIT, Wait_Limit_Ns))) {
            Issue_Copy(entry);
            ++Count.Copied_At_Read;
        }
        if (entry.Copy_Issued && !entry.Copied.Is_Empty()) {
            entry.Image = std::move(entry.Copied);
            entry.Copied = Cpu_Image();
            answered = true;
            ++Count.Buffered;
        } else if (entry.Copy_Issued && entry.Copy_Fence &&
                   // In WebGL the fence is asked all the same (a read of a buffer whose fence was never
                   // seen to pass is a stall the browser warns of); the read then waits if it has not.
                   (Sync_Passed(
                        glClientWaitSync(entry.Copy_Fence, GL_SYNC_FLUSH_COMMANDS_BIT, Wait_Limit_Ns)) ||
                    Web_Gl)) {
            const glm::ivec2 size = entry.Copy_Size;
            std::vector<std::uint8_t> texels = Spare_Texels(entry);
            texels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
            glBindBuffer(GL_PIXEL_PACK_BUFFER, entry.Buffers[entry.Copy_Buffer]);
            if (Read_Pack_Buffer(texels)) {
                entry.Image = Cpu_Image(size.x, size.y, std::move(texels), Levels_Of(ask));
                answered = true;
                ++Count.Buffered;
            }
            glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        }
        Drop_Fence(entry.Copy_Fence);
    }
    if (!answered) {
        if (ask.Channel >= 0) {
            entry.Image = Direct->Read_Channel(target, ask.Level, ask.Channel).Get_Packed();
        } else {
            entry.Image = ask.Level == 0 ? Direct->Read(target, ask.Level_Count)
                                         : Direct->Read(target, ask.Level + 1).Get_Level_Image(ask.Level);
        }
        ++Count.Synchronous;
    }
    entry.Image_Version = version;
    entry.Image_Ask = ask;
    entry.Prepared = ask;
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
    // A copy of an earlier render not read yet is given up: this render supersedes it.
    Drop_Fence(entry.Draw_Fence);
    Drop_Fence(entry.Copy_Fence);
    Keep_Spare(entry, std::move(entry.Copied));
    entry.Copy_Issued = false;
    entry.Pending_Version = 0;
    const Ask ask = entry.Prepared;
    if (ask.Level > 0 || ask.Channel >= 0) {
        if (!Reduce) Reduce = std::make_unique<Reduce_Pass>(Cache);
        // The levels to build: those asked for, fewer when the chain ends at 1x1 first. A channel read
        // builds the last one packed, straight from the level before it.
        const int steps = Chain_Steps(gl->Size, ask.Level);
        const bool packed = ask.Channel >= 0;
        // (A one-texel target's first level is a pass of its own texel.)
        const int plain = packed ? std::max(steps - 1, 0) : std::max(steps, 1);
        entry.Reduced.resize(static_cast<std::size_t>(plain + (packed ? 1 : 0)));
        const Gl_Target* source = gl;
        glm::ivec2 size = gl->Size;
        for (int k = 0; k < static_cast<int>(entry.Reduced.size()); ++k) {
            const bool reduce = k < plain || steps > 0;
            const glm::ivec2 level_size = reduce ? Half(size) : size;
            const glm::ivec2 target_size =
                k < plain ? level_size : glm::ivec2(Channel_Image::Packed_Width(level_size.x), level_size.y);
            std::shared_ptr<Render_Target>& level = entry.Reduced[static_cast<std::size_t>(k)];
            if (!level) level = std::make_shared<Render_Target>();
            if (level->Get_Size() != target_size) level->Set_Size(target_size.x, target_size.y);
            level->Linear_Filter = false;
            const Gl_Target* destination = Cache.Target_Of(*level);
            const bool drawn =
                destination &&
                (k < plain ? Reduce->Draw(*source, *destination)
                           : Reduce->Draw_Packed(*source, *destination, ask.Channel, reduce, level_size.x));
            if (!drawn) return; // read synchronously
            source = destination;
            size = level_size;
        }
    }
    entry.Pending_Version = target.Get_Version();
    entry.Pending_Ask = ask;
    if (Web_Gl) {
        Issue_Copy(entry);
        ++Count.Copied_At_Render;
        return;
    }
    entry.Draw_Fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // Submitted now, so the GPU works on it while the frame goes on.
    glFlush();
}

void Buffered_Reader::On_Frame_End() {
    // Copies whose sources are finished by now start; the others start at their read.
    for (auto& [target, entry] : Entries) {
        if (!entry || !entry->Pending_Version || entry->Copy_Issued || !entry->Draw_Fence) continue;
        if (Sync_Passed(glClientWaitSync(entry->Draw_Fence, 0, 0))) {
            Issue_Copy(*entry);
            ++Count.Copied_At_Frame_End;
        }
    }
}

void Buffered_Reader::Issue_Copy(Entry& entry) {
    Drop_Fence(entry.Draw_Fence);
    const Gl_Target* source = nullptr;
    if (entry.Pending_Ask.Level > 0 || entry.Pending_Ask.Channel >= 0) {
        // The deepest level built (the chain may have ended at 1x1 before the level asked for).
        for (const auto& level : entry.Reduced)
            if (level)
                if (const Gl_Target* built = Cache.Find_Target(*level)) source = built;
    } else if (entry.Life->Alive) {
        source = Cache.Find_Target(*entry.Target);
    }
    if (!source) return;
    const glm::ivec2 size = source->Size;
    GLint previous = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (Direct_Copies) {
        // The source's draws are done: a software renderer reads it with a plain copy, into memory of an
        // earlier picture.
        std::vector<std::uint8_t> texels = Spare_Texels(entry);
        texels.resize(static_cast<std::size_t>(size.x) * size.y * 4);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
        const Ask ask = entry.Pending_Ask;
        entry.Copied = Cpu_Image(size.x, size.y, std::move(texels), Levels_Of(ask));
        entry.Copy_Size = size;
        entry.Copy_Issued = true;
        return;
    }
    const int slot = 1 - entry.Copy_Buffer; // not the buffer of the last copy, which may be mapped yet
    if (!entry.Buffers[slot]) glGenBuffers(1, &entry.Buffers[slot]);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, entry.Buffers[slot]);
    if (entry.Buffer_Size[slot] != size) {
        glBufferData(GL_PIXEL_PACK_BUFFER, static_cast<GLsizeiptr>(size.x) * size.y * 4, nullptr,
                     GL_STREAM_READ);
        entry.Buffer_Size[slot] = size;
    }
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    entry.Copy_Fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    entry.Copy_Buffer = slot;
    entry.Copy_Size = size;
    entry.Copy_Issued = true;
    glFlush();
}

} // namespace Engine
