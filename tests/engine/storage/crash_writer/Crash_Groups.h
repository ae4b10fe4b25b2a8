#pragma once
#include <string>

// The shape of one group the crash writer commits: every entry key holds the group's number, "odd"
// holds it for odd groups and is deleted for even ones, and "group" names the last group.
namespace Crash_Groups {

constexpr int Keys_Per_Group = 64;

// Long keys spread one group over several pages, so a kill can land between page writes.
inline std::string Entry_Key(int index) {
    return "entry-" + std::to_string(index) + "-" + std::string(96, 'x');
}

} // namespace Crash_Groups
