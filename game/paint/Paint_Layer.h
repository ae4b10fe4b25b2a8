#pragma once
#include "engine/core/Color.h"
#include "engine/core/Object.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace Engine {
class Camera;
class Material;
class Render_Target;
class Scene_Object;
} // namespace Engine

namespace Frosting {

class Settings;

// A painting step's paint layer and the paint camera that renders into it. The k-th painting step of a
// level draws its drops on render layer 8 + k, and its camera, culling every other layer, renders them
// into Settings' Paint_Layers[k] every frame; the plate materials show layer k tinted by the colour
// property Layer_Color_Property(k).
//
// The camera looks at the brush group's x-y plane and sees the canvas square, from -2 to +2 in x and y.
// A paint layer (and the guide layer) of W x H texels pictures exactly that square: texel column u, row
// v (row 0 at the bottom) covers x from -2 + 4u / W to -2 + 4(u + 1) / W, and y likewise.
class Paint_Layer {
public:
    static constexpr int First_Paint_Render_Layer = 8; // painting step k draws on render layer 8 + k
    static constexpr float Canvas_Scene_Size = 4.0f;   // side of the canvas square in scene units

    // "_Layer_" + index in two digits + "_Color": the plate shader's name for layer index's tint.
    static std::string Layer_Color_Property(int index);
    // "_Layer_" + index in two digits + "_Look": how the plate shader draws layer index (the tool's
    // Paint_Look as a number).
    static std::string Layer_Look_Property(int index);
    // "_Layer_" + index in two digits + "_Drop_Colors": 1 where layer index shows its drops' own colours
    // (a colourful step's), 0 where it shows its tint alone. Per layer, so a colourful layer keeps its
    // colours when a later step is regular.
    static std::string Layer_Drop_Colors_Property(int index);
    // The texel of a W x H picture of the canvas square that holds a canvas position (column, row); may
    // lie outside the picture.
    static glm::ivec2 Texel_Of(glm::vec2 pos, int width, int height);
    // Whether a step can draw on layer index when Settings lists layer_count layers: the target exists
    // and so does its render layer (render layers end at 31, so at most 24 paint layers are usable).
    static bool Is_Usable_Index(int index, std::size_t layer_count);

    // Makes the paint camera from Settings' template under the step's node (the template's local pose
    // kept) and sets it to see the canvas square; without a template there is no camera.
    void Make_Camera(const Settings& settings, Engine::Scene_Object& step_object);
    // Binds to a usable layer: the camera renders into target and sees only render layer 8 + index, on
    // which the step's object, the brush group and the group's direct children are put (deeper
    // descendants keep theirs). The camera pictures the group in the group's space (Sprite_Frame), so
    // a frame redraws only the drops that changed.
    void Bind(int index, std::shared_ptr<Engine::Render_Target> target, Engine::Scene_Object& step_object,
              Engine::Scene_Object* brush_group);
    // The bound layer's tint on both plate materials and on the plate's current one, when that is another:
    // a later step that puts the other material on the plate keeps this step's paint in view.
    void Set_Layer_Color(const Settings& settings, const std::shared_ptr<Engine::Material>& current,
                         const Engine::Color& color) const;
    // The bound layer's look, on the same materials as its tint.
    void Set_Layer_Look(const Settings& settings, const std::shared_ptr<Engine::Material>& current,
                        float look) const;
    // Whether the bound layer shows its drops' own colours, on the same materials as its tint.
    void Set_Layer_Drop_Colors(const Settings& settings, const std::shared_ptr<Engine::Material>& current,
                               bool drop_colors) const;
    // Turns the camera about the canvas normal to rot degrees (its other angles kept).
    void Turn_Camera(float rot);

    Engine::Camera* Get_Camera() const;
    int Get_Index() const { return Index; }

private:
    Engine::Ref<Engine::Camera> Camera;
    int Index = 0;
};

} // namespace Frosting
