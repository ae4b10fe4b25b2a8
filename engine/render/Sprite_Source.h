#pragma once
#include "engine/core/Color.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace Engine {

class Material;
class Scene_Object;
class Sprite;

// Something that draws many camera-facing sprites of one look through the renderer's instanced path
// (particle systems). Register with Renderer::Add while enabled; the renderer reads the instances of
// each source whose object's layer a camera draws, as one batch, in the transparent pass. Whoever
// changes the instances marks the object changed, so that caching cameras notice.
class Sprite_Source {
public:
    struct Instance {
        glm::vec3 Position{0.0f}; // world space
        glm::vec2 Size{1.0f};     // scene units, multiplied by the sprite's own Size
        float Rotation = 0.0f;    // degrees about the view direction, counter-clockwise
        Color Tint{1.0f};
    };
    virtual ~Sprite_Source() = default;
    virtual const Scene_Object& Get_Source_Object() const = 0;
    virtual Sprite* Get_Source_Sprite() const = 0;     // null: nothing drawn
    virtual Material* Get_Source_Material() const = 0; // null: the default sprite material
    virtual int Get_Source_Sorting_Order() const = 0;
    virtual std::uint64_t Get_Source_Serial() const = 0; // draw order among equal sorting orders
    virtual const std::vector<Instance>& Get_Instances() const = 0;
};

} // namespace Engine
