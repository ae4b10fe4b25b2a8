#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween_Sequence.h"

namespace Engine {
class Camera;
}

namespace Frosting {

// Moves the one rendering camera between fixed views. A view is a marker camera whose node's world
// position and rotation, field of view and window fit (Fit_Min_Height, when its Fit_Aspect is set) are
// read when a move starts; a move takes 0.5 s and a new move stops the running one where it stands and
// starts from there.
class Camera_Control : public Engine::Component {
public:
    static constexpr float Move_Duration = 0.5f; // seconds

    Engine::Ref<Engine::Camera> Camera; // the only camera that moves
    Engine::Ref<Engine::Camera> Home_Camera;
    Engine::Ref<Engine::Camera> Game_Camera;
    Engine::Ref<Engine::Camera> Balloon_Camera;
    // The finished cake on show (the level-completed screen frames it); optional.
    Engine::Ref<Engine::Camera> Hero_Camera;
    // Free decorating: the cake framed above the tool tray; optional (without it, the game view).
    Engine::Ref<Engine::Camera> Free_Camera;

    static void Declare_Fields(Engine::Field_Table<Camera_Control>& table);

    void Set_Home_Camera();
    void Set_Game_Camera();
    void Set_Baloon_Camera();
    // To the hero view; without one the camera stays where it is.
    void Set_Hero_Camera();
    // To the free decorating view, else the game view.
    void Set_Free_Camera();
    // Back to the view before the current one; nothing until two moves have happened.
    void Set_Prev_Camera();

    // The view most recently moved to, and the one before it (empty at start).
    Engine::Camera* Get_Cur_Camera() const { return Cur_Camera.Get(); }
    Engine::Camera* Get_Prev_Camera() const { return Prev_Camera.Get(); }

protected:
    // Makes sure the runtime has its tween service.
    void On_Create() override;

private:
    void Animate_Camera(Engine::Ref<Engine::Camera> target, float duration);

    Engine::Ref<Engine::Camera> Cur_Camera;
    Engine::Ref<Engine::Camera> Prev_Camera;
    Engine::Tween_Sequence Anim_Seq;
};

} // namespace Frosting
