#pragma once
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween_Sequence.h"
#include "game/paint/Paint_Tool.h"

namespace Engine {
class Mesh_Renderer;
}

namespace Frosting {

// A piping brush that swings from its rest pose into a pouring pose over the wait before paint flows,
// then plays the sauce sound with the continuous haptic; it swings back in 0.15 s when pouring ends.
// The poses are copied from two reference nodes under the same parent as the brush.
class Brush_Tool : public Paint_Tool {
public:
    Paint_Look Get_Paint_Look() const override { return Paint_Look::Piped; }
    static constexpr float Return_Duration = 0.15f; // seconds back to the rest pose
    static constexpr std::size_t Color_Slot = 1;    // the brush's icing; slot 0 is its body

    Engine::Ref<Engine::Mesh_Renderer> Tool_Renderer; // its node is what moves
    Engine::Ref<Engine::Scene_Object> Default_Pos;    // rest pose (local position and rotation)
    Engine::Ref<Engine::Scene_Object> Paint_Pos;      // pouring pose
    Engine::Tween_Sequence Anim_Sequence;             // the running pose animation

    static void Declare_Fields(Engine::Field_Table<Brush_Tool>& table);

    void Set_Color(const Engine::Color& c) override;
    void Start_Pour(float delay) override;
    void End_Pour() override;
    void Destroy_Tool() override;

private:
    // Position and rotation tweens of the brush's node to the reference's local pose, both at time 0.
    void Insert_Pose_Tweens(const Engine::Scene_Object& pose, float duration);
};

} // namespace Frosting
