#include "game/bot/Stencil_Paint_Bot.h"

#include "engine/render/Cpu_Image.h"
#include "game/paint/Stencil_Paint.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <utility>

namespace Frosting {
namespace {

bool On_Guide(const Engine::Cpu_Image* guide, glm::vec2 p) {
    if (glm::length(p) > Stencil_Paint_Bot::Reach) return false;
    if (!guide || guide->Is_Empty()) return true;
    const glm::ivec2 t = Paint_Effect::Texel_Of(p, guide->Get_Width(), guide->Get_Height());
    if (t.x < 0 || t.y < 0 || t.x >= guide->Get_Width() || t.y >= guide->Get_Height()) return false;
    return Paint_Effect::Is_Guide_Red(guide->Get_Color(t.x, t.y).r);
}

glm::vec2 Turn(glm::vec2 v, float radians) {
    const float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

} // namespace

std::vector<glm::vec2> Stencil_Paint_Bot::Plan_Route(const Engine::Cpu_Image* guide) {
    // One point per cell of the route grid: the cell's centre if it is on the guide, else the nearest
    // point on the guide found on a finer grid inside the cell (narrow openings fall between centres).
    const float step = Route_Spacing;
    const int half = static_cast<int>(std::ceil(Reach / step));
    std::map<std::pair<int, int>, glm::vec2> cells; // (row, column) -> point
    for (int row = -half; row <= half; ++row)
        for (int column = -half; column <= half; ++column) {
            const glm::vec2 centre{static_cast<float>(column) * step, static_cast<float>(row) * step};
            if (On_Guide(guide, centre)) {
                cells[{row, column}] = centre;
                continue;
            }
            constexpr int fine = 4;
            float best = 1e9f;
            for (int j = -fine; j <= fine; ++j)
                for (int i = -fine; i <= fine; ++i) {
                    const glm::vec2 p = centre + glm::vec2(static_cast<float>(i), static_cast<float>(j)) *
                                                     (step * 0.5f / static_cast<float>(fine));
                    if (On_Guide(guide, p) && glm::distance(p, centre) < best) {
                        best = glm::distance(p, centre);
                        cells[{row, column}] = p;
                    }
                }
        }
    // Openings: cells joined through their eight neighbours, in the order their lowest cell is met.
    std::vector<glm::vec2> route;
    std::map<std::pair<int, int>, bool> seen;
    for (const auto& [start, unused] : cells) {
        if (seen[start]) continue;
        std::vector<std::pair<int, int>> opening, queue{start};
        seen[start] = true;
        while (!queue.empty()) {
            const auto cell = queue.back();
            queue.pop_back();
            opening.push_back(cell);
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const std::pair<int, int> next{cell.first + dr, cell.second + dc};
                    if (cells.count(next) && !seen[next]) {
                        seen[next] = true;
                        queue.push_back(next);
                    }
                }
        }
        // Rows from the bottom, even rows left to right, odd rows back.
        std::sort(opening.begin(), opening.end(), [](const auto& a, const auto& b) {
            if (a.first != b.first) return a.first < b.first;
            return (a.first % 2 == 0) ? a.second < b.second : a.second > b.second;
        });
        for (const auto& cell : opening)
            route.push_back(cells.at(cell));
    }
    return route;
}

void Stencil_Paint_Bot::Act(Level_Section& step, Bot_Hands& hands) {
    const auto* stencil = dynamic_cast<const Stencil_Paint*>(&step);
    if (!stencil) return;
    Stencil_Step_View view;
    view.Guide = stencil->Guided_Painting ? &stencil->Get_Guide_Image() : nullptr;
    view.Cursor = stencil->Get_Pointer_Position();
    view.Cursor_On_Plate = stencil->Get_Corrected_Pointer_Position();
    view.Cursor_May_Paint = stencil->Get_Cursor_State();
    view.Painting = stencil->Get_Stroke().Painting;
    view.Progress = stencil->Get_Current_Complete_Ratio() / stencil->Completed_Ratio;
    Decide(view, hands);
}

void Stencil_Paint_Bot::Decide(const Stencil_Step_View& view, Bot_Hands& hands) {
    if (!Planned) {
        Route = Plan_Route(view.Guide);
        Planned = true;
    }
    if (view.Progress > 1.0f) {
        if (hands.Is_Finger_Down()) hands.Release();
        return;
    }
    if (!hands.Is_Finger_Down()) {
        // A press does not move the cursor. Pressed on the cursor, the finger stays on the screen however
        // far the cursor then goes within its disc.
        hands.Press(hands.Plate_To_Window(view.Cursor_On_Plate));
        Still_Frames = 0;
        return;
    }
    if (Route.empty()) return;
    // Over an opening but the paint not flowing yet: the pour starts after a still moment.
    if (view.Cursor_May_Paint && !view.Painting && ++Still_Frames < Patience_Frames) return;
    Still_Frames = 0;
    // The route is on the plate; the cursor moves on the canvas, which the plate may be turned against.
    float angle = 0.0f;
    if (glm::length(view.Cursor) > 1e-3f)
        angle = std::atan2(view.Cursor_On_Plate.y, view.Cursor_On_Plate.x) -
                std::atan2(view.Cursor.y, view.Cursor.x);
    const glm::vec2 target = Turn(Route[Next % Route.size()], -angle);
    const glm::vec2 finger = hands.Get_Finger_At() + (target - view.Cursor) * hands.Get_Pixels_Per_Unit();
    if (hands.Move_Towards(finger)) Next = (Next + 1) % Route.size();
}

} // namespace Frosting
