#include "game/paint/Drop_Merge.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace Frosting::Drop_Merge {
namespace {

using Cell = std::pair<std::int64_t, std::int64_t>;

constexpr std::size_t None = std::numeric_limits<std::size_t>::max();

// Cell coordinates stay far from the int64 range, so a neighbour's coordinate never overflows; drops
// beyond the clamp share border cells, which costs time, never a pair.
std::int64_t Cell_Coordinate(float value, double cell_size) {
    constexpr double limit = 4.0e18;
    const double c = std::floor(static_cast<double>(value) / cell_size);
    return static_cast<std::int64_t>(std::clamp(c, -limit, limit));
}

// The drops of each occupied grid cell that no group holds yet, as doubly linked lists in index order
// (a grouped drop is never a candidate again, so it leaves its list at once).
class Live_Grid {
public:
    Live_Grid(std::span<const Drop> drops, double cell_size) : Cell_Size(cell_size) {
        const std::size_t n = drops.size();
        Cell_Of.assign(n, None);
        Next.assign(n, None);
        Prev.assign(n, None);
        std::vector<std::pair<Cell, std::size_t>> keyed;
        keyed.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            if (std::isfinite(drops[i].Position.x) && std::isfinite(drops[i].Position.y))
                keyed.push_back({Cell_At(drops[i].Position), i});
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t k = 0; k < keyed.size(); ++k) {
            const std::size_t i = keyed[k].second;
            if (Cells.empty() || Cells.back() != keyed[k].first) {
                Cells.push_back(keyed[k].first);
                Head.push_back(i);
            } else {
                const std::size_t last = keyed[k - 1].second;
                Next[last] = i;
                Prev[i] = last;
            }
            Cell_Of[i] = Cells.size() - 1;
        }
    }

    Cell Cell_At(glm::vec2 p) const {
        return {Cell_Coordinate(p.x, Cell_Size), Cell_Coordinate(p.y, Cell_Size)};
    }

    // Calls visit(b) for every live drop in the 3 x 3 cells around drop i's cell.
    template <class Visit> void For_Neighbours(std::size_t i, glm::vec2 at, Visit&& visit) const {
        const Cell centre = Cell_At(at);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                const Cell cell{centre.first + dx, centre.second + dy};
                const auto it = std::lower_bound(Cells.begin(), Cells.end(), cell);
                if (it == Cells.end() || *it != cell) continue;
                for (std::size_t b = Head[static_cast<std::size_t>(it - Cells.begin())]; b != None;
                     b = Next[b])
                    if (b != i) visit(b);
            }
    }

    void Remove(std::size_t i) {
        const std::size_t cell = Cell_Of[i];
        if (cell == None) return;
        if (Prev[i] != None)
            Next[Prev[i]] = Next[i];
        else
            Head[cell] = Next[i];
        if (Next[i] != None) Prev[Next[i]] = Prev[i];
        Cell_Of[i] = None;
    }

private:
    double Cell_Size;
    std::vector<Cell> Cells;       // occupied cells, sorted
    std::vector<std::size_t> Head; // first live drop of each cell
    std::vector<std::size_t> Cell_Of, Next, Prev;
};

} // namespace

Groups Group_Drops(std::span<const Drop> drops) {
    Groups groups;
    const std::size_t n = drops.size();
    if (n == 0) return groups;

    // No pair farther apart than the largest reach (a base's radius, or 1.5 times a candidate's) is in
    // range. Cells a little wider than that keep every pair in range within neighbouring cells, also
    // where float rounding puts a pair at the reach itself.
    float reach = 0.0f;
    for (const Drop& drop : drops)
        if (std::isfinite(drop.Radius))
            reach = std::max({reach, drop.Radius, Drop_Magnify_Before_Merge * drop.Radius});
    const double cell_size = static_cast<double>(reach) * 1.001 + 1e-6;
    Live_Grid grid(drops, cell_size);

    std::vector<std::size_t> group_of(n, None);
    std::vector<std::size_t> pulled;
    for (std::size_t a = 0; a < n; ++a) {
        // Every earlier drop has had its turn and is grouped, so the live drops are all later ones.
        std::size_t g = group_of[a];
        if (g == None) {
            g = groups.size();
            groups.push_back({a});
            group_of[a] = g;
            grid.Remove(a);
        }
        if (!std::isfinite(drops[a].Position.x) || !std::isfinite(drops[a].Position.y))
            continue; // in range of nothing
        pulled.clear();
        grid.For_Neighbours(a, drops[a].Position, [&](std::size_t b) {
            if (Are_Drops_In_Range(drops[a], drops[b])) pulled.push_back(b);
        });
        std::sort(pulled.begin(), pulled.end()); // candidates join in index order
        for (std::size_t b : pulled) {
            groups[g].push_back(b);
            group_of[b] = g;
            grid.Remove(b);
        }
    }
    return groups;
}

Group_Rect Find_Group_Rect(std::span<const std::size_t> group, std::span<const Drop> drops) {
    // The bounds start empty rather than at +-100, so that drops far off the canvas still get the
    // square that covers them; within +-100 the two agree.
    float left = std::numeric_limits<float>::infinity(), right = -left;
    float bottom = left, top = -left;
    for (std::size_t i : group) {
        const Drop& drop = drops[i];
        left = std::min(left, drop.Position.x - drop.Radius);
        right = std::max(right, drop.Position.x + drop.Radius);
        bottom = std::min(bottom, drop.Position.y - drop.Radius);
        top = std::max(top, drop.Position.y + drop.Radius);
    }
    if (group.empty()) return {};
    const float side = std::max(right - left, top - bottom);
    return {(right + left) * 0.5f, (top + bottom) * 0.5f, side, side};
}

float Merged_Scale(const Group_Rect& rect, float default_brush_size) {
    return rect.Width / default_brush_size * Drop_Shrink_Ratio_After_Merge;
}

} // namespace Frosting::Drop_Merge
