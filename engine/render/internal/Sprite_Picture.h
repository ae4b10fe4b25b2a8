#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: what an off-screen camera with a sprite frame last drew into its target, so that a
// later frame redraws only where a sprite changed (no GL here).
#include "engine/core/Object.h"

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>
#include <unordered_map>
#include <vector>

namespace Engine {

class Render_Target;

// Target pixels [X0, X1) x [Y0, Y1), rows from the bottom.
struct Pixel_Rect {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    bool Is_Empty() const { return X1 <= X0 || Y1 <= Y0; }
    long long Get_Area() const { return Is_Empty() ? 0 : static_cast<long long>(X1 - X0) * (Y1 - Y0); }
    bool Overlaps(const Pixel_Rect& other) const {
        return !Is_Empty() && !other.Is_Empty() && X0 < other.X1 && other.X0 < X1 && Y0 < other.Y1 &&
               other.Y0 < Y1;
    }
    void Add(const Pixel_Rect& other);
    bool operator==(const Pixel_Rect&) const = default;
};

// The pixels a unit sprite quad (-0.5 to 0.5 in x and y) drawn with view_projection * model can touch in a
// target of the given size, with a pixel of margin; the whole target when part of it lies behind the eye.
Pixel_Rect Sprite_Footprint(const glm::mat4& view_projection, const glm::mat4& model, glm::ivec2 size);

// Rects to redraw: touching or overlapping rects become their bounding rect, until none overlap.
std::vector<Pixel_Rect> Merge_Rects(std::vector<Pixel_Rect> rects);

class Sprite_Picture {
public:
    // One sprite as drawn: who (the renderer's enable serial, unique), what (a hash of everything its
    // pixels depend on: pose, tint, material and its content, texture, order) and where.
    struct Item {
        std::uint64_t Serial = 0;
        std::uint64_t Signature = 0;
        Pixel_Rect Rect;
    };

    // Whether the target still holds the picture stored last: drawn with this setup (projection, view,
    // clear, size), and not drawn into by anyone since.
    bool Holds(std::uint64_t setup, const Render_Target& target) const;
    // Where the picture of items (this frame's, in draw order) differs from the stored one: the old and
    // the new rect of every sprite that changed, the rect of every sprite added and of every one gone.
    std::vector<Pixel_Rect> Find_Changes(const std::vector<Item>& items) const;
    // The target now holds items drawn with setup; Note_Version follows once the target's version rose.
    void Store(std::uint64_t setup, const Render_Target& target, const std::vector<Item>& items);
    void Note_Version(const Render_Target& target);

private:
    std::uint64_t Setup = 0;
    const Render_Target* Target = nullptr;
    std::weak_ptr<Life_Block> Target_Life;
    std::uint64_t Target_Version = 0;
    std::unordered_map<std::uint64_t, Item> Items; // by serial
};

} // namespace Engine
