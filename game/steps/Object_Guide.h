#pragma once
#include "engine/core/Object.h"

#include <string_view>

namespace Engine {
class Camera;
class Scene_Object;
} // namespace Engine

namespace Frosting {

// What the object steps share to show the player where their object belongs and where it is now: a
// shadow camera looking down on the plate that sees only the drag-drop render layer, rendered once into
// the shared guide layer (the object's silhouette at its authored place) and from then on every frame
// into the object shadow layer, and the plate material's two switches that draw those layers on the
// cake. The step owns the camera (an instance under its node); this is only the set-up around it.
class Object_Guide {
public:
    static constexpr std::string_view Drag_Drop_Layer_Name = "Drag_Drop_Layer_00";
    // Side, in scene units, of the square plate area the guide and shadow layers cover.
    static constexpr float Canvas_Scene_Size = 4.0f;

    // Instantiates Settings' shadow camera template under the step's object (keeping the template's
    // local pose) with an orthographic half-height of half the canvas. Null without template or camera.
    Engine::Camera* Set_Shadow_Camera(Engine::Scene_Object& step_object);
    Engine::Camera* Get_Shadow_Camera() const { return Shadow_Camera.Get(); }

    // The index of "Drag_Drop_Layer_00" in the content's layer table, -1 when it has none.
    static int Find_Drag_Drop_Layer(const Engine::Scene_Object& any_object);
    // The object, then each child in child order, recursively.
    static void Set_Object_Layer_Recursive(Engine::Scene_Object& object, int layer);

    // Renders the camera once into the guide layer (replacing any earlier guide), then points it at the
    // object shadow layer, where its regular rendering keeps the object's current silhouette.
    void Render_Guide_Then_Follow();

    // Makes sure the plate shows the two layers: a level whose first step is an object step still has
    // the cake's own material on the plate, so the regular paint material goes on, with every paint
    // layer colour hidden (the layers may still hold an earlier level's paint).
    static void Prepare_Plate();

    // "_Guide_Active" / "_Object_Shadow_Active" on the plate's paint material. The guide also sets
    // "_Guide_Over_Paint", which keeps its stripes unfaded over icing, and clears it when hidden.
    static void Show_Guide(bool shown);
    static void Show_Object_Shadow(bool shown);

private:
    Engine::Ref<Engine::Camera> Shadow_Camera;
};

} // namespace Frosting
