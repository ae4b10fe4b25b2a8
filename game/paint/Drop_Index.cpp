/*
 * Finds the first drop in child order whose reach covers a point, without testing every child.
 * Each drop is listed in all grid cells its reach touches, or in Everywhere when that range is too
 * wide, so Find needs one cell plus Everywhere. Listed remembers the cells and order used for each
 * drop. Find rebuilds the index when the group, its children version or the two reach parameters
 * differ; the Note methods update it in place to avoid that.
 */
#include "game/paint/Drop_Index.h"

#include "engine/core/Scene_Object.h"
#include "game/paint/Drop_Stroke.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace Frosting {
namespace {

constexpr float Margin = 1e-3f; // beyond the reach, for the rounding of the distance test
constexpr int Widest_Span = 64; // cells along one axis; a wider reach is listed in Everywhere

std::uint64_t Key(int x, int y) {
    // Going through 32 unsigned bits keeps a negative y from spilling into the half that holds x:
    // (1, -1) gives 0x00000001FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(y);
}

// The range test of the scan, on the drop as it is now.
bool In_Range(const Engine::Scene_Object& drop, glm::vec2 p, float a, float k) {
    const Engine::Node& node = drop.Get_Node();
    const float d = glm::distance(glm::vec2(node.Get_Local_Position()), p);
    const float r = node.Get_Local_Scale().x * Drop_Stroke::Default_Brush_Size * 0.5f;
    // With a = 0.5, a drop of radius 0.8 reaches 0.3; one of radius 0.4 with k = 0.5 reaches 0.25.
    const float t = r > a ? r - a : a * k;
    return d < t;
}

} // namespace

// Must use the same reach formula as In_Range, or Find could miss drops. With a cell size of 0.5,
// a drop at x = 0.6 reaching 0.3 covers columns 0 to 1.
Drop_Index::Cells Drop_Index::Cells_Of(const Engine::Scene_Object& drop) const {
    const Engine::Node& node = drop.Get_Node();
    const glm::vec2 at(node.Get_Local_Position());
    const float a = Fresh_Diameter;
    const float r = node.Get_Local_Scale().x * Drop_Stroke::Default_Brush_Size * 0.5f;
    const float reach = std::max(r > a ? r - a : a * Reuse_Factor, 0.0f) + Margin;
    const float x0 = std::floor((at.x - reach) / Cell_Size), x1 = std::floor((at.x + reach) / Cell_Size);
    const float y0 = std::floor((at.y - reach) / Cell_Size), y1 = std::floor((at.y + reach) / Cell_Size);
    // Checked while still floats, since converting a non-finite or huge value to int is undefined.
    if (!std::isfinite(x0) || !std::isfinite(x1) || !std::isfinite(y0) || !std::isfinite(y1) ||
        x1 - x0 >= Widest_Span || y1 - y0 >= Widest_Span || std::abs(x0) > 1e6f || std::abs(y0) > 1e6f)
        return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)};
}

void Drop_Index::Insert(const Entry& entry) {
    const Cells cells = Cells_Of(*entry.Drop);
    Listed[entry.Drop] = {cells, entry.Order};
    // An inverted range marks a drop kept in Everywhere; Erase applies the same test.
    if (cells.X1 < cells.X0) {
        Everywhere.push_back(entry);
        return;
    }
    for (int x = cells.X0; x <= cells.X1; ++x)
        for (int y = cells.Y0; y <= cells.Y1; ++y)
            Grid[Key(x, y)].push_back(entry);
}

void Drop_Index::Erase(const Engine::Scene_Object& drop) {
    auto listed = Listed.find(&drop);
    if (listed == Listed.end()) return;
    // Uses the cells stored at insertion, because the drop may have moved or changed scale since
    // and computing them anew would leave old entries behind.
    const Cells cells = listed->second.first;
    const auto is_drop = [&drop](const Entry& entry) { return entry.Drop == &drop; };
    if (cells.X1 < cells.X0) {
        std::erase_if(Everywhere, is_drop);
    } else {
        for (int x = cells.X0; x <= cells.X1; ++x)
            for (int y = cells.Y0; y <= cells.Y1; ++y) {
                auto cell = Grid.find(Key(x, y));
                if (cell == Grid.end()) continue;
                std::erase_if(cell->second, is_drop);
                if (cell->second.empty()) Grid.erase(cell);
            }
    }
    Listed.erase(listed);
}

void Drop_Index::Rebuild(const Engine::Scene_Object& group, float fresh_diameter, float reuse_factor) {
    Group = &group;
    Fresh_Diameter = fresh_diameter;
    Reuse_Factor = reuse_factor;
    Grid.clear();
    Everywhere.clear();
    Listed.clear();
    Next_Order = 0;
    for (const auto& child : group.Get_Children())
        Insert({Next_Order++, child.get()});
    Version = group.Get_Children_Version();
}

bool Drop_Index::Is_Current(const Engine::Scene_Object& group) const {
    return Group == &group && Version == group.Get_Children_Version();
}

// The new drop takes the next order number, as an appended child comes last. Adopting the group's
// version marks the index current, so this append must be the only child change since the last
// update.
void Drop_Index::Note_Appended(const Engine::Scene_Object& group, Engine::Scene_Object& drop) {
    if (Group != &group || drop.Get_Parent() != &group) return;
    Insert({Next_Order++, &drop});
    Version = group.Get_Children_Version();
}

// To be called after a drop's position or scale changes, since both decide its cells. The old
// order number is kept, so the drop's priority in Find does not change.
void Drop_Index::Note_Moved(const Engine::Scene_Object& group, Engine::Scene_Object& drop) {
    if (Group != &group) return;
    auto listed = Listed.find(&drop);
    if (listed == Listed.end()) return; // not ours: the next Find rebuilds
    const std::size_t order = listed->second.second;
    Erase(drop);
    Insert({order, &drop});
    Version = group.Get_Children_Version();
}

Engine::Scene_Object* Drop_Index::Find(const Engine::Scene_Object& group, glm::vec2 p, float fresh_diameter,
                                       float reuse_factor) {
    if (!Is_Current(group) || fresh_diameter != Fresh_Diameter || reuse_factor != Reuse_Factor)
        Rebuild(group, fresh_diameter, reuse_factor);
    const Entry* best = nullptr;
    const auto consider = [&](const Entry& entry) {
        // Order is compared first, so the distance is computed only for a drop that could replace
        // the current best. The lowest order wins, not the nearest drop.
        if ((!best || entry.Order < best->Order) && In_Range(*entry.Drop, p, fresh_diameter, reuse_factor))
            best = &entry;
    };
    for (const Entry& entry : Everywhere)
        consider(entry);
    const float cx = std::floor(p.x / Cell_Size), cy = std::floor(p.y / Cell_Size);
    // Grid drops start within 1e6 cells of the origin and span fewer than Widest_Span, so a point
    // beyond this limit has no cell to look up.
    if (std::isfinite(cx) && std::isfinite(cy) && std::abs(cx) <= 1e6f + Widest_Span &&
        std::abs(cy) <= 1e6f + Widest_Span) {
        auto cell = Grid.find(Key(static_cast<int>(cx), static_cast<int>(cy)));
        if (cell != Grid.end())
            for (const Entry& entry : cell->second)
                consider(entry);
    }
    return best ? best->Drop : nullptr;
}

} // namespace Frosting
