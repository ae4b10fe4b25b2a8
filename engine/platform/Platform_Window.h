#pragma once
#include "engine/platform/Platform_Event.h"

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct Window_Options {
    std::string Title{}; // from the game (App_Setup::Title)
    int Width = 540;     // window size in screen units; the drawable may be larger on high-density screens
    int Height = 960;
    bool Resizable = true;
    bool Headless = false; // use SDL's offscreen driver (EGL, no display); also chosen by SDL_VIDEODRIVER
    bool Vsync = true;     // ignored headless
};

// The application window with its OpenGL ES 3.0 context (through libepoxy), and the event pump.
// One per process. All calls on the main thread.
class Platform_Window {
public:
    Platform_Window();
    ~Platform_Window();
    Platform_Window(const Platform_Window&) = delete;
    Platform_Window& operator=(const Platform_Window&) = delete;

    // Initialises SDL video, creates the window and the GL context and makes it current. False with an
    // error line when that fails (no display, no GLES 3 driver).
    bool Open(const Window_Options& options = {});
    void Close();
    bool Is_Open() const;
    bool Is_Headless() const;

    // Pixels of the default framebuffer (honours high density).
    glm::ivec2 Get_Drawable_Size() const;
    // Window size in screen units (what SDL calls the window size).
    glm::ivec2 Get_Window_Size() const;
    // Asks for a new window size in screen units; a Window_Resized event follows.
    void Set_Window_Size(glm::ivec2 size);
    void Set_Fullscreen(bool fullscreen);
    bool Is_Fullscreen() const;
    void Toggle_Fullscreen() { Set_Fullscreen(!Is_Fullscreen()); }

    void Make_Current();
    void Swap_Buffers();

    // Converts SDL's pending events into Platform_Events, appended to out. Mouse is pointer 0; touch
    // fingers are 1 and up; mouse events synthesised from touch (and the reverse) are dropped. Moves are
    // reported only while the pointer is down (a touch surface has no hover). Escape is only a key (the
    // game decides what it does); F11 toggles fullscreen. Window_Resized carries the new drawable size.
    void Poll_Events(std::vector<Platform_Event>& out);

    // Blocks until an event is pending (it stays in the queue for Poll_Events) or the given seconds have
    // passed; true when an event is pending. Headless there is no outside input to wait for, so it
    // sleeps and then looks.
    bool Wait_For_Event(double seconds);
    // Seconds between two pictures of the display the window is on (1/60 when unknown or headless).
    double Get_Refresh_Period() const;
    // Whether swapping waits for the display (vsync granted by the driver; never headless).
    bool Has_Vsync() const;

    // True once after the window was exposed, restored or resized (its picture must be drawn again even
    // if nothing in it changed).
    bool Take_Needs_Redraw();

    // The GL renderer and version strings of the current context (for logs and benchmarks).
    std::string Get_GL_Description() const;

private:
    struct State;
    std::unique_ptr<State> Impl;
};

enum class e_Pointer_Action { Down, Up, Move };

// Injects a pointer event into SDL's queue (SDL_PushEvent), so scripted input takes the same path as
// real input. Position in drawable pixels, bottom-left origin. Pointer 0 becomes mouse events (left
// button; positions rounded to whole window units), other ids become touch finger id - 1.
// Needs an open window; false otherwise. When SDL's queue is full the event waits in the window's overflow
// (Poll_Events delivers it after the queue), so a storm of events loses no press or release.
bool Push_Pointer_Event(e_Pointer_Action action, std::int64_t pointer_id, glm::vec2 position);
// Injects a key press or release by key name ("Escape", "F11", "A"); false for an unknown name.
bool Push_Key_Event(const std::string& key_name, bool down);

} // namespace Engine
