#pragma once
#include <cstdint>
#include <memory>

namespace Engine {

class Runtime;
class Texture;

// F3 shows the frame rate and the frame time in the top-left corner, F3 again hides it: presented
// pictures per second and the mean work of a frame (Runtime::Run_Frame alone), both over the last half
// second. While shown, its text changes twice a second, so an idle loop presents twice a second too.
class Fps_Overlay {
public:
    static constexpr double Window_Seconds = 0.5;

    explicit Fps_Overlay(Runtime& runtime);
    ~Fps_Overlay();
    Fps_Overlay(const Fps_Overlay&) = delete;
    Fps_Overlay& operator=(const Fps_Overlay&) = delete;

    void Toggle();
    bool Is_Shown() const { return Shown; }
    // The runner's report of each frame: its work in milliseconds, whether it presented, and the wall
    // clock in seconds at its end.
    void Note_Frame(double work_ms, bool presented, double now);

private:
    void Draw();

    Runtime& Owner;
    std::uint64_t Event_Listener = 0, Hook = 0;
    bool Shown = false;
    std::shared_ptr<Texture> Text;
    double Window_Start = -1.0, Work_Ms = 0.0;
    int Frames = 0, Presented = 0;
};

} // namespace Engine
