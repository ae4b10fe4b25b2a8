#pragma once
#include "engine/core/Asset.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace Engine {

// An off-screen RGBA8 colour image (with a depth buffer, and an 8-bit stencil buffer if asked) that a camera
// renders into and materials can sample like a texture. Its size is asset data; the renderer makes the GPU
// side when first used.
class Render_Target : public Asset {
public:
    Render_Target() = default;
    Render_Target(int width, int height) { Set_Size(width, height); }

    int Get_Width() const { return Width; }
    int Get_Height() const { return Height; }
    glm::ivec2 Get_Size() const { return {Width, Height}; }
    // Sizes below 1 become 1. A new size drops the old picture.
    void Set_Size(int width, int height);

    bool Linear_Filter = true; // when sampled by a material
    // A stencil buffer for materials that mask by stencil (Render_State::Stencil); changing it drops the
    // old picture. Cleared with the depth buffer when a camera clears, kept when it clears nothing.
    bool Stencil = false;

    // Raised by every render into this target (and by a resize): what sampled it may have changed.
    std::uint64_t Get_Version() const { return Version; }
    void Mark_Rendered() { ++Version; }

private:
    int Width = 256;
    int Height = 256;
    std::uint64_t Version = 1;
};

} // namespace Engine
