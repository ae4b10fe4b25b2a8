#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace Engine {

// Timed pointer events and button taps read from a JSON file:
//   [{"time": 1.0, "tap": "Home_Screen/Play_Button"},
//    {"time": 2.0, "down": [270, 480], "pointer": 0},
//    {"time": 2.1, "drag": [300, 500], "duration": 0.5},
//    {"time": 3.0, "up": [300, 500]},
//    {"time": 4.0, "key": "Escape"}]
// "time" is game seconds from start (entries in any order; sorted on load); positions are drawable
// pixels, origin bottom-left; "pointer" is 0 for the mouse (default) or a finger from 1; a "drag" moves
// the pointer to the position, in one step or spread over "duration" seconds; a "tap" presses and
// releases the centre of the named UI object; a "key" presses and releases the named key.
// Times are the runtime's unscaled seconds, so a script goes on while the game is paused.
class Input_Script {
public:
    enum class e_Action { Down, Drag, Up, Tap, Key };
    struct Entry {
        double Time = 0.0;
        e_Action Action = e_Action::Down;
        std::int64_t Pointer = 0;
        glm::vec2 Position{0.0f};
        double Duration = 0.0;
        std::string Target; // Tap: the UI object's path; Key: the key's name
    };
    // What the script does with an entry: the runner sends it through the platform's event path.
    using Pointer_Sink = std::function<void(e_Action action, std::int64_t pointer, glm::vec2 position)>;
    // The centre of a UI object in drawable pixels, or nothing when there is no such object.
    using Tap_Resolver = std::function<std::optional<glm::vec2>(const std::string& path)>;
    // Presses and releases a key by name (the runner sends it through the platform's event path).
    using Key_Sink = std::function<void(const std::string& key_name)>;

    // False with error text naming the file, the entry and the field.
    bool Load(const std::filesystem::path& file, std::string& error);
    bool Load_Text(const std::string& text, const std::string& file_name, std::string& error);

    // Sends everything due by game time now; tap targets that cannot be found are reported once each.
    void Update(double now, const Pointer_Sink& sink, const Tap_Resolver& resolver,
                const Key_Sink& key_sink = {});
    // Game time of the next entry to send: a drag in progress is due now, a finished script never.
    double Get_Next_Time(double now) const;
    bool Is_Finished() const { return Next >= Entries.size() && !Dragging; }
    const std::vector<Entry>& Get_Entries() const { return Entries; }

private:
    std::vector<Entry> Entries;
    std::size_t Next = 0;
    // A drag in progress: from, to, start time, duration.
    bool Dragging = false;
    Entry Drag;
    glm::vec2 Drag_From{0.0f};
    std::vector<glm::vec2> Last_Position = std::vector<glm::vec2>(16, glm::vec2(0.0f));
};

} // namespace Engine
