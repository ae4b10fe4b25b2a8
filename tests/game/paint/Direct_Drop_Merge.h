#pragma once
// The merge in its direct form, kept as the oracle of the fast one: every ordered pair of drops is
// visited, membership first, and with Scan_Groups a drop's group is found by scanning the groups in
// order (the literal form, cubic in the worst case); without it, by a membership array (the same result,
// quadratic, for the larger sets).
#include "game/paint/Drop_Merge.h"

#include <span>

namespace Frosting_Test {

template <bool Scan_Groups>
Frosting::Drop_Merge::Groups Direct_Group_Drops(std::span<const Frosting::Drop_Merge::Drop> drops) {
    using Frosting::Drop_Merge::Are_Drops_In_Range;
    Frosting::Drop_Merge::Groups groups;
    const std::size_t n = drops.size();
    if (n == 0) return groups;
    std::vector<int> group_of(n, -1);
    auto get_drop_group_index = [&](std::size_t drop) -> int {
        if constexpr (Scan_Groups) {
            for (std::size_t g = 0; g < groups.size(); ++g)
                for (std::size_t member : groups[g])
                    if (member == drop) return static_cast<int>(g);
            return -1;
        } else {
            return group_of[drop];
        }
    };
    auto create_add_drop_group = [&](std::size_t drop) -> std::size_t {
        const int index = get_drop_group_index(drop);
        if (index >= 0) return static_cast<std::size_t>(index);
        groups.push_back({drop});
        group_of[drop] = static_cast<int>(groups.size() - 1);
        return groups.size() - 1;
    };
    auto add_drop_to_base_drop_group = [&](std::size_t i, std::size_t base) {
        const std::size_t g = create_add_drop_group(base);
        groups[g].push_back(i);
        group_of[i] = static_cast<int>(g);
    };
    for (std::size_t a = 0; a < n; ++a) {
        create_add_drop_group(a);
        for (std::size_t b = 0; b < n; ++b) {
            if (b == a) continue;
            if (get_drop_group_index(b) == -1 && Are_Drops_In_Range(drops[a], drops[b]))
                add_drop_to_base_drop_group(b, a);
        }
    }
    return groups;
}

} // namespace Frosting_Test
