#pragma once
#include <cstddef>
#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

// A grid over a brush group's drops for the stroke's range test, so a drag event looks at the drops near
// the stroke position instead of every drop. A drop is listed in every cell that the square of its reach
// touches (the distance within which the range test picks it, and a margin for rounding), so every drop
// that can pass at a position is listed in that position's cell; the cell's drops are tested with the
// range test itself and the earliest child among those that pass is the answer: the same drop as a scan
// of every child, ties included.
//
// The grid follows the group's children version: the owner reports the drops it appends or moves itself
// (Note_Appended, Note_Moved, when the grid was current just before), and any other change (a drop
// destroyed, moved by someone else, the group cleared) makes the next Find rebuild it.
class Drop_Index {
public:
    static constexpr float Cell_Size = 0.25f; // scene units

    // The first child of group, in child order, whose distance to p is below its tolerance: r - a when its
    // radius r (local scale x times Default_Brush_Size / 2) exceeds a fresh drop's diameter a, else a times
    // reuse_factor. Null when none.
    Engine::Scene_Object* Find(const Engine::Scene_Object& group, glm::vec2 p, float fresh_diameter,
                               float reuse_factor);
    // Whether the grid holds group's children as they are now.
    bool Is_Current(const Engine::Scene_Object& group) const;
    // drop was appended to group / one child's pose changed, and the grid was current just before.
    void Note_Appended(const Engine::Scene_Object& group, Engine::Scene_Object& drop);
    void Note_Moved(const Engine::Scene_Object& group, Engine::Scene_Object& drop);

private:
    struct Cells {
        int X0 = 0, Y0 = 0, X1 = -1, Y1 = -1; // inclusive; X1 < X0: listed in Everywhere
    };
    struct Entry {
        std::size_t Order = 0; // child order
        Engine::Scene_Object* Drop = nullptr;
    };
    void Rebuild(const Engine::Scene_Object& group, float fresh_diameter, float reuse_factor);
    Cells Cells_Of(const Engine::Scene_Object& drop) const;
    void Insert(const Entry& entry);
    void Erase(const Engine::Scene_Object& drop);

    const Engine::Scene_Object* Group = nullptr;
    std::uint64_t Version = 0;
    float Fresh_Diameter = -1.0f, Reuse_Factor = -1.0f;
    std::size_t Next_Order = 0;
    std::unordered_map<std::uint64_t, std::vector<Entry>> Grid;
    std::vector<Entry> Everywhere; // reach too wide (or not a number) for the grid: tested at every Find
    std::unordered_map<const Engine::Scene_Object*, std::pair<Cells, std::size_t>> Listed; // cells, order
};

} // namespace Frosting
