#pragma once
#include <string>
#include <vector>

namespace Frosting {

class Level_Section;
class Settings;

// One broken rule of a level's content, found before the level is ever played (`--check-content`).
struct Content_Problem {
    std::string Object_Path; // empty: the step's own object
    std::string Field;       // the field the rule is about; empty when no single field is
    std::string Text;
};

// What a step may read when it checks its content: the level as built (not live: no component has
// been created) and the main scene's Settings, which may be missing when the main scene is broken.
struct Level_Check {
    const Frosting::Settings* Settings = nullptr;
    std::vector<const Level_Section*> Steps; // the level's steps in play order
    std::vector<Content_Problem> Problems;

    void Add(std::string field, std::string text, std::string object_path = {}) {
        Problems.push_back({std::move(object_path), std::move(field), std::move(text)});
    }
};

} // namespace Frosting
