#pragma once
#include <cmath>
#include <cstddef>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

// The grouping of a swipe step's dabs before its smear: drops that touch are gathered into groups and
// each group is replaced by one disc covering it. The result depends on the order the drops were laid
// in, on purpose: a drop is pulled only into the group of an earlier base drop, a drop once grouped
// never moves, groups never join, and the range test is not symmetric. Group_Drops gives exactly that
// result through a spatial grid and a membership array, at a cost that grows about linearly with the
// drops instead of with their square (or cube).
namespace Frosting::Drop_Merge {

constexpr float Drop_Magnify_Before_Merge = 1.5f;     // on the candidate's radius in the range test
constexpr float Drop_Shrink_Ratio_After_Merge = 0.9f; // merged diameter over the group's square side

// A drop as the merge sees it: its local (x, y) under the brush group and its radius.
struct Drop {
    glm::vec2 Position{0.0f};
    float Radius = 0.0f;
};

// Centre (X, Y) of a group's bounding square and its side (Width = Height).
struct Group_Rect {
    float X = 0.0f;
    float Y = 0.0f;
    float Width = 0.0f;
    float Height = 0.0f;
};

// Groups in creation order, each listing drop indices in joining order.
using Groups = std::vector<std::vector<std::size_t>>;

// The candidate joins the base's group when its centre lies inside the base drop, or when the base's
// centre lies inside the candidate magnified 1.5 times (both strict).
inline bool Are_Drops_In_Range(const Drop& base, const Drop& candidate) {
    const glm::vec2 v = base.Position - candidate.Position;
    const float d = std::sqrt(v.x * v.x + v.y * v.y);
    return d < base.Radius || d < Drop_Magnify_Before_Merge * candidate.Radius;
}

// Each drop, in order, is a base: it keeps the group it was pulled into or opens a new one, then pulls
// every ungrouped later drop in range into that group, in index order.
Groups Group_Drops(std::span<const Drop> drops);

// The bounding square of a group's discs.
Group_Rect Find_Group_Rect(std::span<const std::size_t> group, std::span<const Drop> drops);

// The scale of the merged drop for a group's square, for drops of the given diameter at scale 1.
float Merged_Scale(const Group_Rect& rect, float default_brush_size);

} // namespace Frosting::Drop_Merge
