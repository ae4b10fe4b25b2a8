/*
 * Owns the SDL window and its OpenGL ES context, and turns SDL's events into Platform_Events in
 * drawable pixels with a bottom-left origin. Open builds everything in order and undoes it on
 * failure; Close takes it down again. Real and injected events share one path: SDL's filter, then
 * its queue or the overflow store, then Poll_Events, which tracks the pressed pointers.
 * Open_Window names the one open window, which the free Push functions need for their coordinates.
 * Those functions convert positions the opposite way to Poll_Events, so a change to one side must
 * be matched in the other.
 */
#include "engine/platform/Platform_Window.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <epoxy/gl.h>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace Engine {

namespace {

// SDL's queue holds at most 65,535 events and drops the rest, releases among them, so a finger could stay
// down for ever. Once the queue is nearly full, pointer events are kept here instead, a move merged
// into its pointer's latest kept move (presses and releases all kept), and the next poll takes them
// after SDL's own: nothing is lost, each pointer's order holds, and the store stays small. Installed as SDL's
// event filter, so real input and injected input are handled alike; SDL may call it from another thread.
class Event_Overflow {
public:
    static constexpr int Queue_Limit = 60000; // below SDL_MAX_QUEUED_EVENTS, with room for other events

    // SDL drops an event when its filter returns 0 and queues it on 1, so an event that Offer kept
    // must answer 0 or it would be delivered twice.
    static int SDLCALL Filter(void* self, SDL_Event* event) {
        return static_cast<Event_Overflow*>(self)->Offer(*event) ? 0 : 1;
    }
    // Takes the kept events, oldest first.
    std::vector<SDL_Event> Take() {
        std::lock_guard<std::mutex> guard(Lock);
        std::vector<SDL_Event> taken;
        // The swap empties the store under the lock, which also lets Offer pass pointer events to
        // SDL's queue again.
        taken.swap(Kept);
        return taken;
    }

private:
    // A pointer's identity across SDL's event kinds; false for events that are not a pointer's.
    static bool Pointer_Of(const SDL_Event& event, std::int64_t& touch, std::int64_t& finger, bool& move) {
        switch (event.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Every mouse button and motion gets the same identity, so a press of any button stops
            // later moves from merging into earlier ones.
            touch = -1;
            finger = 0;
            move = event.type == SDL_MOUSEMOTION;
            return true;
        case SDL_FINGERMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            touch = event.tfinger.touchId;
            finger = event.tfinger.fingerId;
            move = event.type == SDL_FINGERMOTION;
            return true;
        default:
            return false;
        }
    }
    // True when the event is kept here (and SDL is to drop it).
    bool Offer(const SDL_Event& event) {
        std::int64_t touch = 0, finger = 0;
        bool move = false;
        // Other events, such as keys and window changes, go to SDL's queue even while pointer
        // events are being kept.
        if (!Pointer_Of(event, touch, finger, move)) return false;
        std::lock_guard<std::mutex> guard(Lock);
        // The queue's length matters only while nothing is kept. Once one event is kept, later
        // pointer events must follow it even if the queue has drained, or a release could arrive
        // ahead of its own press.
        if (Kept.empty() &&
            SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) < Queue_Limit)
            return false;
        // Searches from the newest event back. With finger A's press, A's move and B's move kept,
        // another move of A replaces A's earlier move in place; after a release of A it would be
        // appended instead.
        if (move)
            for (auto it = Kept.rbegin(); it != Kept.rend(); ++it) {
                std::int64_t other_touch = 0, other_finger = 0;
                bool other_move = false;
                if (!Pointer_Of(*it, other_touch, other_finger, other_move) || other_touch != touch ||
                    other_finger != finger)
                    continue;
                // A move must not jump back over its pointer's press or release, so the search
                // ends there.
                if (!other_move) break;
                *it = event;
                return true;
            }
        Kept.push_back(event);
        return true;
    }

    // Guards Kept, which the filter may fill on another thread while Poll_Events takes it.
    std::mutex Lock;
    std::vector<SDL_Event> Kept;
};

} // namespace

struct Platform_Window::State {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    bool Headless = false;
    // Starts true, so the first Take_Needs_Redraw asks for a picture without waiting for a window
    // event.
    bool Needs_Redraw = true;
    bool Vsync = false;
    std::unordered_map<std::int64_t, glm::vec2>
        Down_Pointers; // pointers currently pressed, at their last position
    Event_Overflow Overflow;
};

namespace {
// The window that Push_Pointer_Event converts coordinates for.
Platform_Window* Open_Window = nullptr;
// Must differ from SDL_MOUSE_TOUCHID, because Poll_Events drops fingers that carry that id.
constexpr SDL_TouchID Script_Touch_Id = 1;

// Keys without a case become Other; the event's Key_Name still tells them apart.
e_Key Key_From_SDL(SDL_Keycode key) {
    switch (key) {
    case SDLK_ESCAPE:
        return e_Key::Escape;
    case SDLK_F11:
        return e_Key::F11;
    case SDLK_SPACE:
        return e_Key::Space;
    case SDLK_RETURN:
        return e_Key::Enter;
    case SDLK_BACKSPACE:
        return e_Key::Backspace;
    case SDLK_TAB:
        return e_Key::Tab;
    case SDLK_LEFT:
        return e_Key::Left;
    case SDLK_RIGHT:
        return e_Key::Right;
    case SDLK_UP:
        return e_Key::Up;
    case SDLK_DOWN:
        return e_Key::Down;
    default:
        return e_Key::Other;
    }
}

Platform_Event Quit_Event() {
    Platform_Event event;
    event.Kind = e_Platform_Event_Kind::Quit;
    return event;
}

// Drawable pixels per window unit on each axis: a 540 wide window with a 1080 wide drawable gives
// 2. An empty window gives 1, which avoids a division by zero.
glm::vec2 Scale_Of(SDL_Window* window) {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
    if (w <= 0 || h <= 0) return {1.0f, 1.0f};
    return {static_cast<float>(dw) / static_cast<float>(w), static_cast<float>(dh) / static_cast<float>(h)};
}
} // namespace

Platform_Window::Platform_Window() : Impl(std::make_unique<State>()) {}
Platform_Window::~Platform_Window() {
    Close();
}

bool Platform_Window::Open(const Window_Options& options) {
    // An open window is left as it is, and the new options are ignored.
    if (Is_Open()) return true;
    if (Open_Window) {
        Log_Error("Platform_Window: a window is already open");
        return false;
    }
    // Hints come before the initialisation because SDL picks its video driver there.
    if (options.Headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touch and mouse stay separate pointers: no synthesised copies of one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log_Error(std::string("Platform_Window: cannot initialise SDL video: ") + SDL_GetError());
        return false;
    }
    // Asks SDL for the driver it really chose, so that a choice made through SDL_VIDEODRIVER
    // counts as headless too.
    Impl->Headless = std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") == 0;
    // Video and the GL driver stay loaded for the rest of the process once opened (one extra
    // reference, never released): reopening a window is then cheap, and the driver's own allocations
    // keep their library names in leak reports, where the suppressions can match them.
    static bool driver_pinned = false;
    // SDL counts references to its subsystems. The first successful Open therefore holds two, and
    // the one that Close gives back does not unload video.
    if (!driver_pinned && SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        driver_pinned = true;
        if (SDL_GL_LoadLibrary(nullptr) != 0)
            Log_Error(std::string("Platform_Window: cannot load the OpenGL ES driver: ") + SDL_GetError());
    }

    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    // High density lets the drawable have more pixels than the window has units, which is why
    // positions are converted between the two.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    Impl->Window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.Width, options.Height, flags);
    if (!Impl->Window) {
        Log_Error(std::string("Platform_Window: cannot create the window: ") + SDL_GetError());
        // Gives back the reference taken above. Window is still null, so Is_Open stays false and
        // Open can be tried again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    Impl->Context = SDL_GL_CreateContext(Impl->Window);
    if (!Impl->Context) {
        Log_Error(std::string("Platform_Window: cannot create an OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(Impl->Window);
        // Is_Open tests this pointer, so it must not keep the destroyed window's address.
        Impl->Window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_GL_MakeCurrent(Impl->Window, Impl->Context);
    // The swap interval belongs to the current context, hence after SDL_GL_MakeCurrent. Vsync is
    // recorded only if the driver accepts the request and then reports an interval of 1.
    if (!Impl->Headless && options.Vsync)
        Impl->Vsync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    if (!Impl->Headless && !options.Vsync) SDL_GL_SetSwapInterval(0);
    // Set only once window and context exist, so no failure path has to undo it.
    Open_Window = this;
    // SDL keeps this raw pointer into State, so the filter must be removed before State is
    // destroyed; Close does that.
    SDL_SetEventFilter(&Event_Overflow::Filter, &Impl->Overflow);
    const glm::ivec2 drawable = Get_Drawable_Size();
    Log_Info("Platform_Window: " + Get_GL_Description() + (Impl->Headless ? " (headless)" : "") + ", " +
             std::to_string(drawable.x) + "x" + std::to_string(drawable.y) + " pixels");
    return true;
}

void Platform_Window::Close() {
    // Makes a second Close harmless, including the one from the destructor, and keeps the
    // subsystem reference from being given back twice.
    if (!Impl || !Impl->Window) return;
    if (Open_Window == this) Open_Window = nullptr;
    SDL_SetEventFilter(nullptr, nullptr);
    // The context goes before the window it was created for.
    SDL_GL_DeleteContext(Impl->Context);
    SDL_DestroyWindow(Impl->Window);
    Impl->Context = nullptr;
    Impl->Window = nullptr;
    // A pointer held during the close would otherwise still count as pressed after a reopen, and
    // its moves would be reported without a new press.
    Impl->Down_Pointers.clear();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Platform_Window::Is_Open() const {
    return Impl->Window != nullptr;
}
bool Platform_Window::Is_Headless() const {
    return Impl->Headless;
}

glm::ivec2 Platform_Window::Get_Drawable_Size() const {
    // Stays (0, 0) without a window; Push_Pointer_Event refuses such a size before dividing by it.
    glm::ivec2 size{0};
    if (Impl->Window) SDL_GL_GetDrawableSize(Impl->Window, &size.x, &size.y);
    return size;
}

glm::ivec2 Platform_Window::Get_Window_Size() const {
    glm::ivec2 size{0};
    if (Impl->Window) SDL_GetWindowSize(Impl->Window, &size.x, &size.y);
    return size;
}

void Platform_Window::Set_Window_Size(glm::ivec2 size) {
    if (Impl->Window) SDL_SetWindowSize(Impl->Window, size.x, size.y);
}

void Platform_Window::Set_Fullscreen(bool fullscreen) {
    if (!Impl->Window) return;
    // The desktop variant covers the screen at its current resolution instead of switching the
    // display's mode.
    if (SDL_SetWindowFullscreen(Impl->Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log_Error(std::string("Platform_Window: cannot change fullscreen: ") + SDL_GetError());
}

bool Platform_Window::Is_Fullscreen() const {
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes this bit, so the test holds for the mode that
    // Set_Fullscreen uses.
    return Impl->Window && (SDL_GetWindowFlags(Impl->Window) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Platform_Window::Make_Current() {
    if (Impl->Window) SDL_GL_MakeCurrent(Impl->Window, Impl->Context);
}

void Platform_Window::Swap_Buffers() {
    if (Impl->Window) SDL_GL_SwapWindow(Impl->Window);
}

bool Platform_Window::Wait_For_Event(double seconds) {
    if (!Impl->Window) return false;
    const double wait = std::max(0.0, seconds);
    if (Impl->Headless) {
        // Sleeps for the whole wait even if an event is already queued. SDL_HasEvents only looks
        // at the queue, so the pump must come first.
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
        SDL_PumpEvents();
        return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
    }
    // Whole milliseconds, rounded up, so that a timed wake is never early.
    const int milliseconds = static_cast<int>(std::ceil(wait * 1000.0));
    return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

double Platform_Window::Get_Refresh_Period() const {
    constexpr double fallback = 1.0 / 60.0;
    if (!Impl->Window || Impl->Headless) return fallback;
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(Impl->Window);
    // SDL reports a refresh rate of 0 when it does not know it, so that case takes the fallback as
    // well. A 120 Hz display gives 1/120.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0)
        return fallback;
    return 1.0 / mode.refresh_rate;
}

bool Platform_Window::Has_Vsync() const {
    return Impl->Vsync;
}

bool Platform_Window::Take_Needs_Redraw() {
    // Reading clears the flag, so one caller should own the answer. Poll_Events sets it, so it
    // reflects window events only up to the last poll.
    const bool needed = Impl->Needs_Redraw;
    Impl->Needs_Redraw = false;
    return needed;
}

std::string Platform_Window::Get_GL_Description() const {
    if (!Impl->Context) return "no GL context";
    auto text = [](GLenum name) {
        // glGetString may return null, from which a std::string must not be built.
        const auto* value = reinterpret_cast<const char*>(glGetString(name));
        return std::string(value ? value : "?");
    };
    return text(GL_RENDERER) + ", " + text(GL_VERSION);
}

void Platform_Window::Poll_Events(std::vector<Platform_Event>& out) {
    if (!Impl->Window) return;
    // Sizes and scale are read once, and every position in this poll is converted with them.
    const glm::ivec2 drawable = Get_Drawable_Size();
    const glm::ivec2 window = Get_Window_Size();
    const glm::vec2 scale = Scale_Of(Impl->Window);
    // Adds a pointer event to out and keeps Down_Pointers in step: a press enters the pointer, a
    // move updates its position and a release removes it.
    auto pointer = [&](e_Platform_Event_Kind kind, std::int64_t id, glm::vec2 position) {
        Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = id;
        event.Position = position;
        auto it = Impl->Down_Pointers.find(id);
        if (kind == e_Platform_Event_Kind::Pointer_Down) {
            Impl->Down_Pointers[id] = position;
        } else {
            if (it == Impl->Down_Pointers.end()) return; // a move or release of a pointer that is not down
            // Relative to the pointer's last reported position: a press at (100, 200) and a move
            // to (110, 190) give (10, -10), and a release at that same place gives (0, 0).
            event.Delta = position - it->second;
            if (kind == e_Platform_Event_Kind::Pointer_Up)
                Impl->Down_Pointers.erase(it);
            else
                it->second = position;
        }
        out.push_back(event);
    };
    // SDL counts y from the top in window units. In a 540x960 window with a 1080x1920 drawable,
    // (100, 60) becomes (200, 1800).
    auto mouse_position = [&](int x, int y) {
        return glm::vec2(static_cast<float>(x) * scale.x, static_cast<float>(window.y - y) * scale.y);
    };
    // SDL gives finger positions as fractions of the window from its top left: (0.25, 0.25) on a
    // 1080x1920 drawable becomes (270, 1440).
    auto finger_position = [&](float x, float y) {
        return glm::vec2(x * static_cast<float>(drawable.x), (1.0f - y) * static_cast<float>(drawable.y));
    };

    auto handle = [&](const SDL_Event& e) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // The other buttons are ignored: all would share the one mouse id, so releasing one
            // would end a press held by another.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? e_Platform_Event_Kind::Pointer_Down
                                                  : e_Platform_Event_Kind::Pointer_Up,
                    Mouse_Pointer_Id, mouse_position(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(e_Platform_Event_Kind::Pointer_Move, Mouse_Pointer_Id,
                    mouse_position(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            const auto kind = e.type == SDL_FINGERDOWN ? e_Platform_Event_Kind::Pointer_Down
                              : e.type == SDL_FINGERUP ? e_Platform_Event_Kind::Pointer_Up
                                                       : e_Platform_Event_Kind::Pointer_Move;
            // The added 1 keeps finger 0 apart from the mouse, which is pointer 0.
            pointer(kind, static_cast<std::int64_t>(e.tfinger.fingerId) + 1,
                    finger_position(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Platform_Event event;
            event.Kind =
                e.type == SDL_KEYDOWN ? e_Platform_Event_Kind::Key_Down : e_Platform_Event_Kind::Key_Up;
            event.Key = Key_From_SDL(e.key.keysym.sym);
            event.Key_Name = SDL_GetKeyName(e.key.keysym.sym);
            event.Repeat = e.key.repeat != 0;
            // Added before the toggle below, so F11 also reaches listeners as a key. Repeats are
            // reported too but do not toggle, or holding F11 would flip the window back and forth.
            out.push_back(event);
            if (e.type == SDL_KEYDOWN && !event.Repeat) {
                // Escape is the game's to handle (pause, back, a quit it confirms): only a key.
                if (event.Key == e_Key::F11) Toggle_Fullscreen();
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Impl->Needs_Redraw = true;
            // SDL sends SIZE_CHANGED for resizes by the user and by the program alike, so
            // Set_Window_Size is reported here as well. The size is read afresh because the one
            // above may be older.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                Platform_Event event;
                event.Kind = e_Platform_Event_Kind::Window_Resized;
                event.Drawable_Size = Get_Drawable_Size();
                out.push_back(event);
            }
            break;
        case SDL_QUIT:
            out.push_back(Quit_Event());
            break;
        default:
            break;
        }
    };
    SDL_Event e;
    // The queue must be drained before the store is taken, as its events are older.
    while (SDL_PollEvent(&e))
        handle(e);
    // What did not fit in SDL's queue came after all of it.
    for (const SDL_Event& kept : Impl->Overflow.Take())
        handle(kept);
}

bool Push_Pointer_Event(e_Pointer_Action action, std::int64_t pointer_id, glm::vec2 position) {
    if (!Open_Window || !Open_Window->Is_Open()) return false;
    const glm::ivec2 drawable = Open_Window->Get_Drawable_Size();
    const glm::ivec2 window = Open_Window->Get_Window_Size();
    if (drawable.x <= 0 || drawable.y <= 0) return false;
    SDL_Event e;
    SDL_zero(e);
    if (pointer_id == Mouse_Pointer_Id) {
        // Goes from drawable pixels back to window units and flips y. With a 540x960 window and a
        // 1080x1920 drawable, (201, 1800) becomes (101, 60), which Poll_Events reports as (202,
        // 1800).
        const float sx = static_cast<float>(window.x) / static_cast<float>(drawable.x);
        const float sy = static_cast<float>(window.y) / static_cast<float>(drawable.y);
        const int x = static_cast<int>(std::lround(position.x * sx));
        const int y = window.y - static_cast<int>(std::lround(position.y * sy));
        if (action == e_Pointer_Action::Move) {
            e.type = SDL_MOUSEMOTION;
            e.motion.which = 0;
            e.motion.state = SDL_BUTTON_LMASK;
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.type = action == e_Pointer_Action::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.which = 0;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = action == e_Pointer_Action::Down ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
        }
    } else {
        e.type = action == e_Pointer_Action::Down ? SDL_FINGERDOWN
                 : action == e_Pointer_Action::Up ? SDL_FINGERUP
                                                  : SDL_FINGERMOTION;
        e.tfinger.touchId = Script_Touch_Id;
        // Undoes the 1 that Poll_Events adds, so the caller's id comes back unchanged.
        e.tfinger.fingerId = static_cast<SDL_FingerID>(pointer_id - 1);
        // Fractions need no rounding to window units, so fingers keep finer positions than the
        // mouse: (270, 1440) on 1080x1920 becomes (0.25, 0.25).
        e.tfinger.x = position.x / static_cast<float>(drawable.x);
        e.tfinger.y = 1.0f - position.y / static_cast<float>(drawable.y);
        e.tfinger.pressure = action == e_Pointer_Action::Up ? 0.0f : 1.0f;
    }
    e.common.timestamp = SDL_GetTicks();
    // 0: the overflow filter kept it, because SDL's queue is full.
    return SDL_PushEvent(&e) >= 0;
}

bool Push_Key_Event(const std::string& key_name, bool down) {
    if (!Open_Window || !Open_Window->Is_Open()) return false;
    const SDL_Keycode key = SDL_GetKeyFromName(key_name.c_str());
    if (key == SDLK_UNKNOWN) return false;
    SDL_Event e;
    SDL_zero(e);
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.common.timestamp = SDL_GetTicks();
    // The overflow filter never keeps keys, so unlike for pointers a result of 0 does not mean the
    // event is waiting, and only 1 counts as success.
    return SDL_PushEvent(&e) == 1;
}

} // namespace Engine
