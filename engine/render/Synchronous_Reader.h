#pragma once
// Renderer internals: the read-back the renderer uses unless told otherwise.
#include "engine/render/Target_Reader.h"

namespace Engine {

class Gl_Cache;

// glReadPixels straight from the target's framebuffer: the driver waits until the GPU has finished
// drawing it, so the picture is exactly the last render, at the cost of a stall.
class Synchronous_Reader final : public Target_Reader {
public:
    explicit Synchronous_Reader(Gl_Cache& cache) : Cache(cache) {}
    using Target_Reader::Read;
    Cpu_Image Read(const Render_Target& target, int level_count) override;
    void Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) override;

private:
    Gl_Cache& Cache;
};

} // namespace Engine
