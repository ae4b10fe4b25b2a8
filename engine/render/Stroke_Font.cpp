#include "engine/render/Stroke_Font.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace Engine::Stroke_Font {

namespace {

// Each glyph: polylines separated by spaces, each point two digits "xy" on the 4 x 6 grid (x 0..4 from
// the left, y 0..6 from the bottom).
constexpr std::array<const char*, 26> Letters = {
    "0004264440 0343",           // A
    "00063645443303 3342413000", // B
    "4536160501103041",          // C
    "00062644422000",            // D
    "40000646 0333",             // E
    "000646 0333",               // F
    "45361605011030414323",      // G
    "0006 4046 0343",            // H
    "1030 2026 1636",            // I
    "0110304146",                // J
    "0006 4602 1340",            // K
    "060040",                    // L
    "0006234640",                // M
    "00064046",                  // N
    "100105163645413010",        // O
    "00063645443303",            // P
    "100105163645413010 2240",   // Q
    "00063645443303 2340",       // R
    "453616050413334241301001",  // S
    "0646 2620",                 // T
    "060110304146",              // U
    "062046",                    // V
    "0610233046",                // W
    "0046 0640",                 // X
    "0623 4623 2320",            // Y
    "06464000",                  // Z
};
constexpr std::array<const char*, 10> Digits = {
    "100105163645413010 0145",          // 0
    "152620 1030",                      // 1
    "05163645440040",                   // 2
    "05163645443313 334241301001",      // 3
    "30360242",                         // 4
    "4606033342413000",                 // 5
    "36160501103041423303",             // 6
    "064610",                           // 7
    "13040516364544331302011030414233", // 8
    "43130405163645413010",             // 9
};

const char* Glyph_Of(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return Letters[static_cast<std::size_t>(c - 'A')];
    if (c >= '0' && c <= '9') return Digits[static_cast<std::size_t>(c - '0')];
    return "";
}

float Segment_Distance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - a - ab * t);
}

// Distance from p (grid units of this glyph's box) to the glyph's centre lines.
float Glyph_Distance(const char* glyph, glm::vec2 p) {
    float best = std::numeric_limits<float>::max();
    glm::vec2 previous{0.0f};
    bool have_previous = false;
    for (const char* c = glyph; *c;) {
        if (*c == ' ') {
            have_previous = false;
            ++c;
            continue;
        }
        if (!c[1]) break; // an odd digit left over: not a point
        const glm::vec2 point{static_cast<float>(c[0] - '0'), static_cast<float>(c[1] - '0')};
        if (have_previous) best = std::min(best, Segment_Distance(p, previous, point));
        previous = point;
        have_previous = true;
        c += 2;
    }
    return best;
}

} // namespace

float Line_Width(std::string_view text) {
    if (text.empty()) return 0.0f;
    return static_cast<float>(text.size() - 1) * Advance + Glyph_Width;
}

float Distance(std::string_view text, glm::vec2 p, float stroke) {
    if (text.empty()) return std::numeric_limits<float>::max();
    // Into the line's own frame: x from 0 at the first glyph's left edge, y from 0 at the bottom.
    const glm::vec2 q{p.x + Line_Width(text) * 0.5f, p.y + Glyph_Height * 0.5f};
    // Only the glyph under q and its neighbours can be nearer than a gap.
    const int under = static_cast<int>(std::floor(q.x / Advance));
    float best = std::numeric_limits<float>::max();
    for (int i = under - 1; i <= under + 1; ++i) {
        if (i < 0 || i >= static_cast<int>(text.size())) continue;
        const char* glyph = Glyph_Of(text[static_cast<std::size_t>(i)]);
        if (!*glyph) continue;
        best = std::min(best, Glyph_Distance(glyph, {q.x - static_cast<float>(i) * Advance, q.y}));
    }
    if (best == std::numeric_limits<float>::max()) {
        // Only spaces nearby: measure to the nearest drawn glyph, so the distance stays a distance.
        for (std::size_t i = 0; i < text.size(); ++i)
            if (const char* glyph = Glyph_Of(text[i]); *glyph)
                best = std::min(best, Glyph_Distance(glyph, {q.x - static_cast<float>(i) * Advance, q.y}));
        if (best == std::numeric_limits<float>::max()) return best;
    }
    return best - stroke * 0.5f;
}

} // namespace Engine::Stroke_Font
