#pragma once
#include "engine/core/Color.h"

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Engine {

class Texture;

// Screen-space drawing for the UI: textured, coloured quads in window (drawable) pixels, origin
// bottom-left, x right, y up. Quads drawn during a frame are kept in submission order and drawn after
// the main camera, alpha blended, consecutive quads of one texture and clip rectangle in one draw; the
// list is then cleared. Submit every frame what should be seen (immediate mode).
//
// Textures are ordinary Texture assets (Texture::Set_Pixels uploads from RGBA buffers; e_Row_Order::
// Top_Down for rasterised text). A null texture draws the flat colour. The texture must stay alive until
// the frame is drawn (the canvas holds a shared_ptr).
class Canvas_2D {
public:
    struct Vertex {
        glm::vec2 Position;
        glm::vec2 Uv;
        Color Tint;
    };

    // An axis-aligned quad from min to max; uv_min at min, uv_max at max (uv (0, 0) is the texture's
    // bottom-left).
    void Draw_Quad(const std::shared_ptr<Texture>& texture, glm::vec2 min, glm::vec2 max, const Color& color,
                   glm::vec2 uv_min = {0.0f, 0.0f}, glm::vec2 uv_max = {1.0f, 1.0f});
    // Any quad: corners counter-clockwise from the bottom-left (rotated images, fills).
    void Draw_Quad_Corners(const std::shared_ptr<Texture>& texture, const std::array<Vertex, 4>& corners);

    // Limits the following quads to a rectangle in window pixels (nested clips intersect); Pop restores.
    void Push_Clip(glm::vec2 min, glm::vec2 max);
    void Pop_Clip();

    // Pixels of the window the canvas covers (set by the renderer each frame).
    glm::ivec2 Get_Size() const { return Size; }
    std::size_t Get_Quad_Count() const { return Vertices.size() / 4; }

    // Renderer side: the frame's quads, grouped into runs of one texture and clip.
    struct Run {
        std::shared_ptr<Texture> Image;
        std::array<int, 4> Clip; // x, y, width, height in pixels; width < 0 means none
        std::size_t First_Quad;
        std::size_t Quad_Count;
    };
    const std::vector<Vertex>& Get_Vertices() const { return Vertices; }
    const std::vector<Run>& Get_Runs() const { return Runs; }
    // A hash of this frame's quads and textures, to tell an unchanged UI from a changed one.
    std::uint64_t Get_Content_Hash() const;
    void Set_Size(glm::ivec2 size) { Size = size; }
    void Clear();

private:
    std::array<int, 4> Current_Clip() const;
    std::vector<Vertex> Vertices;
    std::vector<Run> Runs;
    std::vector<std::array<int, 4>> Clips;
    glm::ivec2 Size{0};
};

} // namespace Engine
