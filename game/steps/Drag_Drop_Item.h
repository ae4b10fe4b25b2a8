#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Field_Table.h"
#include "game/play/Level_Section.h"
#include "game/steps/Object_Guide.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <utility>
#include <vector>

namespace Engine {
class Camera;
class Mesh_Renderer;
class Rigid_Body;
} // namespace Engine

namespace Frosting {

class Drag_Drop_Holder;

// The step in which the player sets one object on the cake. The object is authored under the step's
// node at the place it belongs; at the start its silhouette there becomes the guide on the plate and it
// moves to a waiting place given by a start template. The first touch anywhere lifts it to a fixed spot
// at carrying height, the drag moves it relatively (a touch-surface height is 10 scene units) within
// 1.8 of the step's origin while a holder follows it and its live shadow shows on the cake, and the
// release lets physics drop it: a pop 0.2 s later, completion 1 s later. Where it lands is not judged.
//
// Local frame: the step's node, y up. This engine looks at the cake from +z, so the player's side of
// the cake is +z and the screen's up moves the object towards -z.
class Drag_Drop_Item : public Level_Section {
public:
    static constexpr float Limit_Pointer_Radius = 1.8f;
    static constexpr float Drag_Height = 1.6f;
    static constexpr glm::vec3 Pick_Up_Position{0.0f, Drag_Height, 0.5f}; // half a unit towards the player
    static constexpr float Pop_Delay = 0.2f;        // seconds from the release to the pop sound
    static constexpr float Final_View_Delay = 1.0f; // seconds from the release to completion

    // Editor settings.
    std::shared_ptr<Engine::Template>
        Start_Pos_Root_Template; // its direct child "Start_Pos" is the waiting place
    bool Custom_Holder = false;
    std::shared_ptr<Engine::Template>
        Drag_Drop_Holder_Template; // this step's own holder (with Custom_Holder)

    static void Declare_Fields(Engine::Field_Table<Drag_Drop_Item>& table);

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Drag(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    void Check_Content(Level_Check& check) const override;

    // What the step shows, read by tests and the bot.
    Engine::Rigid_Body* Get_Drag_Object() const;
    Engine::Mesh_Renderer* Get_Drag_Object_Renderer() const;
    Frosting::Drag_Drop_Holder* Get_Drag_Drop_Holder() const;
    Engine::Scene_Object* Get_Start_Position() const;
    Engine::Camera* Get_Shadow_Camera() const { return Guide.Get_Shadow_Camera(); }
    glm::vec3 Get_Pointer_Position() const { return Pointer_Position; }
    bool Is_Object_Held() const { return Object_Held; }
    bool Is_Dropped() const { return Dropped; }
    // Started and its object not yet let go: it waits on its pad (or in the hand).
    bool Is_Waiting() const { return Is_Started() && !Dropped; }
    // Free decorating: another tool takes the touch while the object waits. Its hint, guide and live
    // shadow go and the object waits on its pad; Take_Back shows them again when the step has the touch
    // back.
    void Set_Aside();
    void Take_Back();
    // Where the object was authored (its guide), as a local position under the step's node.
    glm::vec3 Get_Target_Position() const { return Target_Position; }
    // The pointer's (x, z) limited to the disc of the given radius: scaled back only when strictly
    // longer.
    static glm::vec3 Limit_To_Disc(glm::vec3 pointer, float radius);

protected:
    using Level_Section::Start_Section;
    void Start_Section() override;
    void End_Section() override;

private:
    void Init_Object();
    void Set_Shadow_Camera();
    void Setup_Guide_Textures();
    void Move_Object_To_Start_Pos();
    void Show_Guide();
    void Hide_Guide();
    void Show_Object_Shadow();
    void Hide_Object_Shadow();
    void Show_Tutorial();
    void Hide_Tutorial();
    void Prepare_Object_For_Drag();
    void Update_Drag_Object_Position();
    void Update_Drag_Holder_Position();
    void Drop_Object();
    void Complete_Section();
    glm::vec2 Get_Normalized_Position(glm::vec2 pos) const;
    void Limit_Pointer();
    void Disable_Drag_Object_Light_Shadow();
    void Enable_Drag_Object_Light_Shadow();
    void Restore_Object_Layers();
    Engine::Routine Play_Pop_Delay();
    Engine::Routine Delay_Show_Final_View();

    Object_Guide Guide; // the shadow camera and the plate's guide and shadow switches
    Engine::Ref<Engine::Rigid_Body> Drag_Object;
    Engine::Ref<Frosting::Drag_Drop_Holder> Drag_Drop_Holder;
    Engine::Ref<Engine::Scene_Object> Start_Position;
    glm::vec3 Pointer_Position{0.0f};
    bool Object_Held = false;
    glm::quat Original_Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Ref<Engine::Mesh_Renderer> Drag_Object_Renderer;
    glm::vec3 Target_Position{0.0f};
    bool Dropped = false;
    // The object's own render layers, given back when the step ends so that a later object step's
    // guide shows only its own object.
    std::vector<std::pair<Engine::Ref<Engine::Scene_Object>, int>> Object_Layers;
};

} // namespace Frosting
