#pragma once
#ifndef FROSTING_ENGINE_RENDER_INTERNAL
#error "engine/render/internal/ headers are private to engine_render (and its tests)"
#endif
// Renderer internals: one thing a camera draws this frame, as collected from the renderers.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace Engine {

class Material;
class Mesh;
class Node;
class Texture;
struct Gl_Program;

struct Render_Item {
    glm::mat4 Model;
    const Mesh* Shape = nullptr; // null: a sprite
    std::uint32_t Submesh = 0;
    Material* Look = nullptr;
    const Gl_Program* Program = nullptr;
    Texture* Sprite_Texture = nullptr;
    glm::vec4 Tint{1.0f};
    int Sorting_Order = 0;
    std::uint64_t Serial = 0;
    bool Cast_Shadows = false;
    bool Receive_Shadows = true;
    glm::vec2 Sprite_Size{1.0f};  // a sprite renderer's sprite size (in Model already)
    const Node* Source = nullptr; // a sprite renderer's node (not a sprite source's instances)
    float View_Depth = 0.0f;      // a mesh's bounds centre, along the camera's view
};

} // namespace Engine
