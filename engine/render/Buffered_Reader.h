#pragma once
// Renderer internals: the read-back the renderer uses unless told otherwise.
#include "engine/render/Target_Reader.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Gl_Cache;
class Reduce_Pass;
class Synchronous_Reader;

// Reads through pixel buffers, without stalling on the GPU. A target that was read recently is
// prepared right after each render: for reads of one reduced level, that level is built on the GPU
// (2x2 box passes into small targets of the reader's own, the same rounding as Cpu_Image), and for reads
// of one channel of it, the last pass packs that channel four texels to a texel; then a fence.
// Once the fence has passed (checked at the end of the frame, else waited for by the next read) the
// picture or the level is copied into a pixel buffer (glReadPixels into a GL_PIXEL_PACK_BUFFER, then a
// second fence), and the next read maps that buffer: exactly what a synchronous read would see, the GPU
// having had the rest of the frame to finish it. The copy is never issued behind unfinished draws into
// its source: Mesa's llvmpipe (22.3) then copies a half-drawn picture. In a browser (WebGL 2) it follows
// the render at once and the read is getBufferSubData (Buffered_Reader.cpp says why). Two buffers take
// turns, so a copy is never written over one not yet read. On a software renderer the copy at the fence
// is a read straight into memory instead (Set_Direct_Copies), and the next read hands that picture out.
// A new picture takes the memory of one given up two pictures before (nothing holds it by then), so
// steady reads allocate nothing.
//
// Reads of one picture share it: the second read of a target not rendered since costs a copy of a
// shared pointer. A target read for the first time (or not read for Watch_Frames frames, or rendered by a
// path that did not prepare it, or read for another level than the last time) is read synchronously once.
class Buffered_Reader final : public Target_Reader {
public:
    static constexpr std::uint64_t Watch_Frames = 120;

    Buffered_Reader(Gl_Cache& cache, bool pixel_buffers);
    // Whether renders of watched targets are copied into pixel buffers (otherwise a new picture is read
    // synchronously, once).
    void Set_Pixel_Buffers(bool on) { Pixel_Buffers = on; }
    // Whether a finished render is read straight into memory of the reader's instead of through a pixel
    // buffer: on by default on a software renderer, where the pixel-buffer copy is a render pass of its
    // own and a read of a finished target a plain copy; a GPU would stall on such a read.
    void Set_Direct_Copies(bool on) { Direct_Copies = on; }
    bool Get_Direct_Copies() const { return Direct_Copies; }
    ~Buffered_Reader() override;

    using Target_Reader::Read;
    Cpu_Image Read(const Render_Target& target, int level_count) override;
    Cpu_Image Read_Level(const Render_Target& target, int level) override;
    Channel_Image Read_Channel(const Render_Target& target, int level, int channel) override;
    void Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) override;
    void On_Frame() override;
    void On_Rendered(const Render_Target& target) override;
    void On_Frame_End() override;

    // Reads answered from a pixel buffer, from the picture already read, and by the synchronous path;
    // copies issued at the end of their frame and (the source not finished by then) at their read, or
    // (WebGL) right after their render.
    struct Counts {
        std::uint64_t Buffered = 0, Shared = 0, Synchronous = 0;
        std::uint64_t Copied_At_Frame_End = 0, Copied_At_Read = 0, Copied_At_Render = 0;
    };
    const Counts& Get_Counts() const { return Count; }

private:
    struct Entry;
    // What a read asks for: Level 0 the picture with Level_Count levels; Level k >= 1 level k alone;
    // Channel c >= 0 that level's channel c alone, packed (the answer is Channel_Image's packed picture).
    struct Ask {
        int Level = 0;
        int Level_Count = 1;
        int Channel = -1;
        bool operator==(const Ask&) const = default;
    };
    // The levels a copy for the ask is made with.
    static int Levels_Of(Ask ask);
    Cpu_Image Answer(const Render_Target& target, Ask ask);
    Entry& Entry_Of(const Render_Target& target);
    void Issue_Copy(Entry& entry);
    static void Keep_Spare(Entry& entry, Cpu_Image&& image);
    static std::vector<std::uint8_t> Spare_Texels(Entry& entry);
    static bool Is_Software_Renderer();

    Gl_Cache& Cache;
    std::unique_ptr<Synchronous_Reader> Direct;
    std::unique_ptr<Reduce_Pass> Reduce;
    std::unordered_map<const Render_Target*, std::unique_ptr<Entry>> Entries;
    std::uint64_t Frame = 0;
    Counts Count;
    bool Pixel_Buffers = true;
    bool Direct_Copies = false;
};

} // namespace Engine
