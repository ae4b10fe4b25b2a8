#pragma once
#include "engine/render/Channel_Image.h"
#include "engine/render/Cpu_Image.h"

#include <algorithm>
#include <functional>

namespace Engine {

class Render_Target;

// How render targets are read back to the CPU. The renderer uses one reader; the synchronous one
// stalls until the GPU has finished the target and returns its picture at once. An asynchronous reader
// (pixel buffer + fence) would answer Request a frame later instead, behind the same interface.
class Target_Reader {
public:
    virtual ~Target_Reader() = default;
    // The picture now, with its reduced levels (at most level_count levels, level 0 included); a target
    // never rendered reads as transparent black.
    virtual Cpu_Image Read(const Render_Target& target, int level_count) = 0;
    Cpu_Image Read(const Render_Target& target) { return Read(target, Cpu_Image::All_Levels); }
    // Level `level` of the picture's chain alone (its last level when the chain is shorter), as an image
    // of one level: the texels Read(target, level + 1).Get_Level(level) holds.
    virtual Cpu_Image Read_Level(const Render_Target& target, int level) {
        return Read(target, level + 1).Get_Level_Image(level);
    }
    // One channel (0 red .. 3 alpha) of that level: the bytes Read_Level(target, level) holds in it.
    virtual Channel_Image Read_Channel(const Render_Target& target, int level, int channel) {
        const Cpu_Image image = Read(target, level + 1);
        if (image.Is_Empty()) return {};
        return Channel_Image::Of(image.Get_Level(std::min(level, image.Get_Level_Count() - 1)), channel);
    }
    // Delivers the picture through done: at once for a synchronous reader, from a later frame for an
    // asynchronous one. done is not called if the target is gone by then.
    virtual void Request(const Render_Target& target, std::function<void(const Cpu_Image&)> done) = 0;
    // Called once per frame by the renderer before it draws (an asynchronous reader completes requests
    // here).
    virtual void On_Frame() {}
    // Called by the renderer right after a camera has drawn into the target.
    virtual void On_Rendered(const Render_Target&) {}
    // Called by the renderer once the frame has been drawn and presented.
    virtual void On_Frame_End() {}
};

} // namespace Engine
