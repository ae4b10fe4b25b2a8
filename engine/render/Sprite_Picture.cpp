/*
 * Works out which pixels of a sprite drawing have gone stale, so that an earlier picture can be
 * kept and repaired. Sprite_Footprint turns a quad into a pixel rectangle, Find_Changes compares
 * such rectangles and signatures with the stored ones, and Merge_Rects joins the results into
 * separate areas. Holds tells whether the stored picture still applies to a target. Store records
 * a new one, which counts only once Note_Version has stamped it with the target's version.
 */
#include "engine/render/internal/Sprite_Picture.h"

#include "engine/render/Render_Target.h"

#include <algorithm>
#include <cmath>
#include <glm/vec4.hpp>

namespace Engine {

void Pixel_Rect::Add(const Pixel_Rect& other) {
    if (other.Is_Empty()) return;
    // An empty rectangle's corners must not enter the min and max below, or they would stretch the
    // union towards them.
    if (Is_Empty()) {
        *this = other;
        return;
    }
    X0 = std::min(X0, other.X0);
    Y0 = std::min(Y0, other.Y0);
    X1 = std::max(X1, other.X1);
    Y1 = std::max(Y1, other.Y1);
}

Pixel_Rect Sprite_Footprint(const glm::mat4& view_projection, const glm::mat4& model, glm::ivec2 size) {
    const Pixel_Rect whole{0, 0, size.x, size.y};
    const glm::mat4 to_clip = view_projection * model;
    glm::vec2 low(1e30f), high(-1e30f);
    for (int corner = 0; corner < 4; ++corner) {
        const glm::vec4 clip =
            to_clip * glm::vec4(corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, 0.0f, 1.0f);
        // Written as a negated comparison so that a NaN w also lands here; dividing by a w near or
        // below zero would give a meaningless position.
        if (!(clip.w > 1e-6f)) return whole; // behind the eye (or not a number): anything may be touched
        const glm::vec2 pixel = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * glm::vec2(size);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
    }
    if (!std::isfinite(low.x) || !std::isfinite(low.y) || !std::isfinite(high.x) || !std::isfinite(high.y))
        return whole;
    // A pixel of margin beyond the pixels whose centres the quad can cover.
    const auto clamp_x = [&](float v) {
        // Clamped while still a float, because converting an out-of-range float to int is
        // undefined.
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size.x)));
    };
    const auto clamp_y = [&](float v) {
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(size.y)));
    };
    return {clamp_x(std::floor(low.x) - 1.0f), clamp_y(std::floor(low.y) - 1.0f),
            clamp_x(std::ceil(high.x) + 1.0f), clamp_y(std::ceil(high.y) + 1.0f)};
}

std::vector<Pixel_Rect> Merge_Rects(std::vector<Pixel_Rect> rects) {
    std::erase_if(rects, [](const Pixel_Rect& r) { return r.Is_Empty(); });
    const auto touching = [](const Pixel_Rect& a, const Pixel_Rect& b) {
        // Sharing an edge is enough: x ranges 0..4 and 4..8 join into 0..8 when the y ranges also
        // meet.
        return a.X0 <= b.X1 && b.X0 <= a.X1 && a.Y0 <= b.Y1 && b.Y0 <= a.Y1;
    };
    // A rectangle that has grown may now reach one it was already compared with, so passes repeat
    // until nothing merges.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();) {
                if (touching(rects[i], rects[j])) {
                    rects[i].Add(rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    return rects;
}

bool Sprite_Picture::Holds(std::uint64_t setup, const Render_Target& target) const {
    // The address alone could match a new target built where a destroyed one stood, so the life
    // block must match too.
    const std::shared_ptr<Life_Block> life = Target_Life.lock();
    return Target == &target && life == target.Get_Life() && Target_Version == target.Get_Version() &&
           Setup == setup;
}

std::vector<Pixel_Rect> Sprite_Picture::Find_Changes(const std::vector<Item>& items) const {
    std::vector<Pixel_Rect> changes;
    std::size_t kept = 0;
    for (const Item& item : items) {
        auto it = Items.find(item.Serial);
        if (it == Items.end()) {
            changes.push_back(item.Rect);
            continue;
        }
        // Counts stored sprites seen again, which relies on serials being unique in items. With 3
        // stored and 2 seen, one is gone and the search below runs.
        ++kept;
        if (it->second.Signature == item.Signature && it->second.Rect == item.Rect) continue;
        // Both places change: the old one must lose the sprite and the new one must show it.
        changes.push_back(it->second.Rect);
        changes.push_back(item.Rect);
    }
    if (kept < Items.size()) {
        // Some stored sprites are gone: find them.
        std::unordered_map<std::uint64_t, bool> present;
        present.reserve(items.size());
        for (const Item& item : items)
            present.emplace(item.Serial, true);
        for (const auto& [serial, item] : Items)
            if (!present.contains(serial)) changes.push_back(item.Rect);
    }
    return changes;
}

void Sprite_Picture::Store(std::uint64_t setup, const Render_Target& target, const std::vector<Item>& items) {
    Setup = setup;
    Target = &target;
    Target_Life = target.Get_Life();
    Target_Version = 0; // until Note_Version: a picture whose render was not marked is not trusted
    Items.clear();
    Items.reserve(items.size());
    for (const Item& item : items)
        Items.emplace(item.Serial, item);
}

void Sprite_Picture::Note_Version(const Render_Target& target) {
    if (Target == &target) Target_Version = target.Get_Version();
}

} // namespace Engine
