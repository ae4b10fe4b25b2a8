#include "engine/ui/Ui_Fill.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace Engine {

namespace {

// A point in the rectangle's normalised square (-1..1 on both axes) to pixels and texture coordinates.
struct Square_Map {
    const Ui_Rect& Rect;
    const Ui_Rect& Uv;
    glm::vec2 Position(glm::vec2 n) const { return Rect.Point_At(n * 0.5f + 0.5f); }
    glm::vec2 Uv_At(glm::vec2 n) const { return Uv.Point_At(n * 0.5f + 0.5f); }
};

Ui_Quad Make_Quad(const Square_Map& map, const std::array<glm::vec2, 4>& corners) {
    Ui_Quad quad;
    for (std::size_t i = 0; i < 4; ++i) {
        quad.Position[i] = map.Position(corners[i]);
        quad.Uv[i] = map.Uv_At(corners[i]);
    }
    return quad;
}

// The point of the square's edge in the direction of angle (radians).
glm::vec2 Edge_Point(double angle) {
    const glm::dvec2 direction{std::cos(angle), std::sin(angle)};
    const double reach = std::max(std::abs(direction.x), std::abs(direction.y));
    glm::vec2 point(direction / reach);
    // Snap the tiny residues of cos/sin at multiples of 90 degrees.
    for (int axis = 0; axis < 2; ++axis)
        if (std::abs(point[axis]) < 1e-6f) point[axis] = 0.0f;
    return point;
}

double Origin_Angle(e_Fill_Origin origin) {
    switch (origin) {
    case e_Fill_Origin::Right:
        return 0.0;
    case e_Fill_Origin::Top:
        return 0.5 * glm::pi<double>();
    case e_Fill_Origin::Left:
        return glm::pi<double>();
    case e_Fill_Origin::Bottom:
        break;
    }
    return 1.5 * glm::pi<double>();
}

int Build_Radial(const Square_Map& map, const Ui_Fill& fill, float amount, Ui_Fill_Quads& out) {
    const double quarter = 0.5 * glm::pi<double>();
    const double sign = fill.Clockwise ? -1.0 : 1.0; // y up: clockwise turns the angle down
    const double start = Origin_Angle(fill.Origin);
    double remaining = amount * 4.0; // in quarter turns
    int count = 0;
    // Each quarter turn from an edge middle spans one corner of the square: one quad (a triangle
    // when the sweep stops before the corner).
    for (int step = 0; step < 4 && remaining > 1e-9; ++step, remaining -= 1.0) {
        const double from = start + sign * quarter * step;
        const double part = std::min(remaining, 1.0);
        const double to = from + sign * quarter * part;
        const glm::vec2 centre{0.0f};
        const glm::vec2 first = Edge_Point(from);
        const glm::vec2 last = Edge_Point(to);
        std::array<glm::vec2, 4> corners;
        if (part > 0.5)
            corners = {centre, first, Edge_Point(from + sign * quarter * 0.5), last};
        else
            corners = {centre, first, last, last};
        if (fill.Clockwise) std::reverse(corners.begin(), corners.end()); // keep counter-clockwise order
        out[static_cast<std::size_t>(count++)] = Make_Quad(map, corners);
    }
    return count;
}

} // namespace

int Build_Fill_Quads(const Ui_Rect& rect, const Ui_Rect& uv, const Ui_Fill& fill, Ui_Fill_Quads& out) {
    const float amount = fill.Method == e_Fill_Method::None ? 1.0f : std::clamp(fill.Amount, 0.0f, 1.0f);
    if (amount <= 0.0f || rect.Width() <= 0.0f || rect.Height() <= 0.0f) return 0;
    const Square_Map map{rect, uv};
    if (fill.Method == e_Fill_Method::Radial_360) return Build_Radial(map, fill, amount, out);

    // Linear fills: a sub-rectangle of the normalised square.
    glm::vec2 low{-1.0f}, high{1.0f};
    const float cut = 2.0f * amount - 1.0f;
    const bool from_far_end = fill.Origin == e_Fill_Origin::Right || fill.Origin == e_Fill_Origin::Top;
    if (fill.Method == e_Fill_Method::Horizontal) {
        if (from_far_end)
            low.x = -cut;
        else
            high.x = cut;
    } else if (fill.Method == e_Fill_Method::Vertical) {
        if (from_far_end)
            low.y = -cut;
        else
            high.y = cut;
    }
    out[0] = Make_Quad(map, {low, glm::vec2{high.x, low.y}, high, glm::vec2{low.x, high.y}});
    return 1;
}

} // namespace Engine
