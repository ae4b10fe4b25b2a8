/*
 * Collects textured, coloured quads as one flat vertex list plus a list of runs, each a stretch of
 * neighbouring quads with the same texture and clip. Draw_Quad spells out the four corners and
 * hands them to Draw_Quad_Corners, which applies the clip on top of the stack at that moment.
 * Get_Content_Hash digests both lists, and Clear empties them together with the clip stack.
 */
#include "engine/render/Canvas_2D.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {

namespace {
// The negative width is the mark for no clipping; a pushed rectangle can never look like it, since
// Push_Clip keeps sizes at 0 or more.
constexpr std::array<int, 4> No_Clip{0, 0, -1, -1};

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
    return hash;
}
} // namespace

void Canvas_2D::Draw_Quad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max,
                          const Color& color, glm::vec2 uv_min, glm::vec2 uv_max) {
    Draw_Quad_Corners(texture,
                      {Vertex{min, uv_min, color}, Vertex{{max.x, min.y}, {uv_max.x, uv_min.y}, color},
                       Vertex{max, uv_max, color}, Vertex{{min.x, max.y}, {uv_min.x, uv_max.y}, color}});
}

void Canvas_2D::Draw_Quad_Corners(const std::shared_ptr<Texture>& texture,
                                  const std::array<Vertex, 4>& corners) {
    const std::array<int, 4> clip = Current_Clip();
    if (clip[2] == 0 || clip[3] == 0) return; // clipped away entirely
    // Only the last run may grow, since joining an earlier one would change the drawing order:
    // textures A, B, A make three runs. First_Quad is read before the vertices go in, so it is
    // this quad's own index.
    if (Runs.empty() || Runs.back().Image != texture || Runs.back().Clip != clip)
        Runs.push_back(Run{texture, clip, Vertices.size() / 4, 0});
    ++Runs.back().Quad_Count;
    Vertices.insert(Vertices.end(), corners.begin(), corners.end());
}

std::array<int, 4> Canvas_2D::Current_Clip() const {
    return Clips.empty() ? No_Clip : Clips.back();
}

void Canvas_2D::Push_Clip(glm::vec2 min, glm::vec2 max) {
    // Rounds outwards, so a partly covered pixel stays visible. Inside an outer clip of {10, 10,
    // 100, 50}, pushing (50.5, 20) to (200, 80) leaves the edges 50, 20, 110, 60 and stores {50,
    // 20, 60, 40}.
    int x0 = static_cast<int>(std::floor(min.x)), y0 = static_cast<int>(std::floor(min.y));
    int x1 = static_cast<int>(std::ceil(max.x)), y1 = static_cast<int>(std::ceil(max.y));
    if (!Clips.empty() && Clips.back()[2] >= 0) {
        const auto& outer = Clips.back();
        x0 = std::max(x0, outer[0]);
        y0 = std::max(y0, outer[1]);
        x1 = std::min(x1, outer[0] + outer[2]);
        y1 = std::min(y1, outer[1] + outer[3]);
    }
    Clips.push_back({x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)});
}

void Canvas_2D::Pop_Clip() {
    // A pop without a matching push does nothing.
    if (!Clips.empty()) Clips.pop_back();
}

std::uint64_t Canvas_2D::Get_Content_Hash() const {
    std::uint64_t hash = Mix(0, Vertices.size());
    for (const Vertex& vertex : Vertices) {
        std::uint32_t words[8];
        std::memcpy(words, &vertex, sizeof(words));
        for (std::uint32_t word : words)
            hash = Mix(hash, word);
    }
    for (const Run& run : Runs) {
        hash = Mix(hash, reinterpret_cast<std::uintptr_t>(run.Image.get()));
        // The address alone would miss new pixels in the same texture object; the version tells
        // them apart.
        hash = Mix(hash, run.Image ? run.Image->Get_Version() : 0);
        for (int value : run.Clip)
            hash = Mix(hash, static_cast<std::uint32_t>(value));
        hash = Mix(hash, run.Quad_Count);
    }
    return hash;
}

void Canvas_2D::Clear() {
    Vertices.clear();
    Runs.clear();
    Clips.clear();
}

} // namespace Engine
