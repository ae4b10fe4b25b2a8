/*
 * Turns a JSON list of timed events into checked, time-ordered entries and replays them through
 * callbacks. Load reads the file and passes its text to Load_Text, which refuses the whole script
 * at the first bad entry. Update is then called with the current time and sends each entry that
 * has come due, with Next marking the first one not yet sent. A drag with a duration spans several
 * calls: while it runs, Update sends one interpolated position per call and holds back the entries
 * behind it.
 */
#include "engine/app/Input_Script.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Engine {
namespace {

// Update uses the pointer number as an index into Last_Position, which has 16 slots, so raising
// this limit means enlarging that vector too.
constexpr std::int64_t Max_Pointer = 15;

bool Read_Position(const nlohmann::json& value, glm::vec2& out) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
        return false;
    out = {value[0].get<float>(), value[1].get<float>()};
    // A number too large for a float, such as 1e300, becomes infinite in the conversion and is
    // refused here.
    return std::isfinite(out.x) && std::isfinite(out.y);
}

} // namespace

bool Input_Script::Load(const std::filesystem::path& file, std::string& error) {
    std::ifstream stream(file);
    if (!stream) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << stream.rdbuf();
    return Load_Text(text.str(), file.string(), error);
}

bool Input_Script::Load_Text(const std::string& text, const std::string& file_name, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check reports.
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_array()) {
        error = file_name + ": expected a JSON list of timed events";
        return false;
    }
    // Entries are gathered in a local list and moved into the member at the end, so a failed load
    // leaves the script loaded before it, and its progress, untouched.
    std::vector<Entry> entries;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const auto& item = document[i];
        const std::string where = file_name + ": entry " + std::to_string(i) + ": ";
        if (!item.is_object() || !item.contains("time") || !item["time"].is_number() ||
            !std::isfinite(item["time"].get<double>()) || item["time"].get<double>() < 0.0) {
            error = where + "field \"time\": expected a number of seconds, 0 or more";
            return false;
        }
        Entry entry;
        entry.Time = item["time"].get<double>();
        // Counts each action key present instead of stopping at the first, so an entry with both
        // "down" and "up" is refused below and not cut to one of them.
        int actions = 0;
        for (auto [key, action] :
             {std::pair{"down", e_Action::Down}, {"drag", e_Action::Drag}, {"up", e_Action::Up}}) {
            if (!item.contains(key)) continue;
            ++actions;
            entry.Action = action;
            if (!Read_Position(item[key], entry.Position)) {
                error = where + "field \"" + key + "\": expected a position [x, y] in pixels";
                return false;
            }
        }
        if (item.contains("tap")) {
            ++actions;
            entry.Action = e_Action::Tap;
            if (!item["tap"].is_string() || item["tap"].get<std::string>().empty()) {
                error = where + "field \"tap\": expected the path of a UI object";
                return false;
            }
            entry.Target = item["tap"].get<std::string>();
        }
        if (item.contains("key")) {
            ++actions;
            entry.Action = e_Action::Key;
            if (!item["key"].is_string() || item["key"].get<std::string>().empty()) {
                error = where + "field \"key\": expected the name of a key (\"Escape\")";
                return false;
            }
            entry.Target = item["key"].get<std::string>();
        }
        if (actions != 1) {
            error = where + "expected exactly one of \"down\", \"drag\", \"up\", \"tap\", \"key\"";
            return false;
        }
        if (item.contains("pointer")) {
            if (!item["pointer"].is_number_integer() || item["pointer"].get<std::int64_t>() < 0 ||
                item["pointer"].get<std::int64_t>() > Max_Pointer) {
                error = where + "field \"pointer\": expected 0 (mouse) or a finger from 1 to 15";
                return false;
            }
            entry.Pointer = item["pointer"].get<std::int64_t>();
        }
        // Accepted beside any action, but Update reads it for drags alone.
        if (item.contains("duration")) {
            if (!item["duration"].is_number() || !(item["duration"].get<double>() >= 0.0) ||
                !std::isfinite(item["duration"].get<double>())) {
                error = where + "field \"duration\": expected a number of seconds, 0 or more";
                return false;
            }
            entry.Duration = item["duration"].get<double>();
        }
        entries.push_back(entry);
    }
    // Stable, so entries with equal times keep their file order: a "down" written before an "up"
    // at the same second is still sent first.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.Time < b.Time; });
    Entries = std::move(entries);
    Next = 0;
    Dragging = false;
    return true;
}

void Input_Script::Update(double now, const Pointer_Sink& sink, const Tap_Resolver& resolver,
                          const Key_Sink& key_sink) {
    auto& last = Last_Position;
    if (Dragging) {
        // A drag from (270, 480) to (300, 500) that starts at 2.1 and lasts 0.5 is half done at
        // 2.35, so t is 0.5 and (285, 490) is sent. A late frame is clamped to 1 and lands on the
        // end position.
        const double t = Drag.Duration > 0.0 ? std::clamp((now - Drag.Time) / Drag.Duration, 0.0, 1.0) : 1.0;
        const glm::vec2 at = Drag_From + (Drag.Position - Drag_From) * static_cast<float>(t);
        sink(e_Action::Drag, Drag.Pointer, at);
        last[static_cast<std::size_t>(Drag.Pointer)] = at;
        if (t >= 1.0)
            Dragging = false;
        else
            return; // later entries wait until the drag ends, so they keep their order
    }
    // The small tolerance absorbs rounding in summed frame times: eight steps of 0.1 add up to
    // just under 0.8, and an entry at 0.8 should still go out then.
    while (Next < Entries.size() && Entries[Next].Time <= now + 1e-9) {
        // Next moves on before the entry is handled, so a tap without a target is not tried again
        // and the recursive call below starts at the entry after this one.
        const Entry& entry = Entries[Next++];
        const auto pointer = static_cast<std::size_t>(entry.Pointer);
        switch (entry.Action) {
        case e_Action::Tap: {
            const auto centre = resolver ? resolver(entry.Target) : std::nullopt;
            if (!centre) {
                Log_Error("Input script: no UI object \"" + entry.Target + "\" to tap");
                break;
            }
            // Press and release go out in the same call, and Last_Position is left as it was, so a
            // later drag does not start from the tapped point.
            sink(e_Action::Down, entry.Pointer, *centre);
            sink(e_Action::Up, entry.Pointer, *centre);
            break;
        }
        case e_Action::Key:
            if (key_sink) key_sink(entry.Target);
            break;
        case e_Action::Drag:
            if (entry.Duration > 0.0) {
                Dragging = true;
                Drag = entry;
                // The drag starts where this pointer's last down, drag or up left it, or at (0, 0)
                // if it has sent none.
                Drag_From = last[pointer];
                // Sends the drag's first position in this same call. If its whole duration has
                // already passed, the nested call ends the drag and goes on with the entries that
                // are due.
                return Update(now, sink, resolver, key_sink);
            }
            sink(e_Action::Drag, entry.Pointer, entry.Position);
            last[pointer] = entry.Position;
            break;
        default:
            sink(entry.Action, entry.Pointer, entry.Position);
            last[pointer] = entry.Position;
            break;
        }
    }
}

double Input_Script::Get_Next_Time(double now) const {
    if (Dragging) return now;
    // May lie before now when the entry is overdue, so callers should not take the difference as
    // positive.
    if (Next < Entries.size()) return Entries[Next].Time;
    return std::numeric_limits<double>::infinity();
}

} // namespace Engine
