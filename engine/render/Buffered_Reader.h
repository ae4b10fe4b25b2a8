#pragma once
// Renderer internals: the read-back the renderer uses unless told otherwise.
#include "engine/render/Target_Reader.h"

#include <memory>
#include <unordered_map>

namespace Engine {

class Gl_Cache;
class Synchronous_Reader;

// Reads through pixel buffers, without stalling on the GPU. A target that was read recently is copied
// into its pixel buffer right after each render (glReadPixels into a GL_PIXEL_PACK_BUFFER, then a
// fence); a read before the next render maps that buffer, so it gets exactly the picture a synchronous
// read would, the GPU having had the rest of the frame to finish it. Reads of one picture share it:
// the second read of a target not rendered since costs a copy of a shared pointer. A target read for
// the first time (or not read for Watch_Frames frames, or rendered by a path that did not copy it) is
// read synchronously once.
class Buffered_Reader final : public Target_Reader {
public:
    static constexpr std::uint64_t Watch_Frames = 120;

    Buffered_Reader(Gl_Cache& cache, bool pixel_buffers);
    // Whether renders of watched targets are copied into pixel buffers (otherwise a new picture is read
    // synchronously, once).
    void Set_Pixel_Buffers(bool on) { Pixel_Buffers = on; }
    ~Buffered_Reader() override;

    using Target_Reader::Read;
    Cpu_Image Read(const Render_Target& target, int level_count) override;
    void Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) override;
    void On_Frame() override;
    void On_Rendered(const Render_Target& target) override;

    // Reads answered from a pixel buffer, from the picture already read, and by the synchronous path.
    struct Counts {
        std::uint64_t Buffered = 0, Shared = 0, Synchronous = 0;
    };
    const Counts& Get_Counts() const { return Count; }

private:
    struct Entry;
    Gl_Cache& Cache;
    std::unique_ptr<Synchronous_Reader> Direct;
    std::unordered_map<const Render_Target*, std::unique_ptr<Entry>> Entries;
    std::uint64_t Frame = 0;
    Counts Count;
    bool Pixel_Buffers = true;
};

} // namespace Engine
