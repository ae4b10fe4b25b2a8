#pragma once
#include <glm/vec2.hpp>

namespace Engine {

// An axis-aligned rectangle, origin bottom-left, x right and y up (pixels or layout units).
struct Ui_Rect {
    glm::vec2 Min{0.0f};
    glm::vec2 Max{0.0f};

    glm::vec2 Size() const { return Max - Min; }
    float Width() const { return Max.x - Min.x; }
    float Height() const { return Max.y - Min.y; }
    glm::vec2 Center() const { return (Min + Max) * 0.5f; }
    // Edges count as inside, so a point on a shared edge hits both (the top-most then wins).
    bool Contains(glm::vec2 point) const {
        return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
    }
    // The point at normalised coordinates (0,0 bottom-left; 1,1 top-right).
    glm::vec2 Point_At(glm::vec2 normalised) const { return Min + Size() * normalised; }
    friend bool operator==(const Ui_Rect&, const Ui_Rect&) = default;
};

} // namespace Engine
