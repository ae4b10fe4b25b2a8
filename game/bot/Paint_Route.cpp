/*
 * Turns an area test into a list of waypoints: it samples each row of the disc, joins neighbouring
 * hits into runs, and cuts the runs into short pieces. Rows go from bottom to top.
 */
#include "game/bot/Paint_Route.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Frosting {

Paint_Route Paint_Route::Plan(const Area& area, float radius, float spacing, float offset, float max_step) {
    constexpr float Scan_Step = 0.03f; // how finely a row is cut into runs
    Paint_Route route;
    // A spacing of 0 (a brush of scale 0) or a non-finite one would never leave the loop.
    if (!(spacing > 0.0f) || !std::isfinite(spacing) || !std::isfinite(radius) || !std::isfinite(offset) ||
        !(max_step > 0.0f) || !std::isfinite(max_step))
        return route;
    bool leftward = false;
    // Half a spacing in from the edge: radius 1, spacing 0.5 and offset 0 give rows at -0.75,
    // -0.25, 0.25 and 0.75.
    for (float y = -radius + spacing * 0.5f + offset; y <= radius; y += spacing) {
        const float half = std::sqrt(std::max(0.0f, radius * radius - y * y));
        std::vector<std::pair<float, float>> runs;
        bool inside = false;
        float start = 0.0f;
        for (float x = -half; x <= half + Scan_Step * 0.5f; x += Scan_Step) {
            const bool here = x <= half && area({x, y});
            if (here && !inside) start = x;
            // The run ends at the last sample that was inside, so a single hit makes a run of
            // length zero.
            if (!here && inside) runs.emplace_back(start, x - Scan_Step);
            inside = here;
        }
        if (inside) runs.emplace_back(start, half);
        if (runs.empty()) continue;
        if (leftward) {
            std::reverse(runs.begin(), runs.end());
            for (auto& run : runs)
                std::swap(run.first, run.second);
        }
        for (const auto& [from, to] : runs) {
            // A run of 0.6 with max_step 0.25 gives 3 pieces and 4 points, 0.2 apart.
            const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(to - from) / max_step)));
            for (int i = 0; i <= pieces; ++i)
                route.Points.emplace_back(
                    from + (to - from) * static_cast<float>(i) / static_cast<float>(pieces), y);
        }
        // Rows without runs skip this, so the direction still alternates between the rows actually
        // walked.
        leftward = !leftward;
    }
    return route;
}

} // namespace Frosting
