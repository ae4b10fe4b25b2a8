#include "game/ui/Camera_Control.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween_Service.h"

namespace Frosting {

void Camera_Control::Declare_Fields(Engine::Field_Table<Camera_Control>& table) {
    table.Add("Camera", &Camera_Control::Camera)
        .Add("Home_Camera", &Camera_Control::Home_Camera)
        .Add("Game_Camera", &Camera_Control::Game_Camera)
        .Add("Balloon_Camera", &Camera_Control::Balloon_Camera)
        .Add("Hero_Camera", &Camera_Control::Hero_Camera)
        .Add("Free_Camera", &Camera_Control::Free_Camera);
}

void Camera_Control::On_Create() {
    Engine::Install_Tweens(Get_Runtime());
}

void Camera_Control::Set_Home_Camera() {
    Animate_Camera(Home_Camera, Move_Duration);
}
void Camera_Control::Set_Game_Camera() {
    Animate_Camera(Game_Camera, Move_Duration);
}
void Camera_Control::Set_Baloon_Camera() {
    Animate_Camera(Balloon_Camera, Move_Duration);
}

void Camera_Control::Set_Hero_Camera() {
    if (Hero_Camera) Animate_Camera(Hero_Camera, Move_Duration);
}

void Camera_Control::Set_Free_Camera() {
    Animate_Camera(Free_Camera ? Free_Camera : Game_Camera, Move_Duration);
}

void Camera_Control::Set_Prev_Camera() {
    if (Prev_Camera) Animate_Camera(Prev_Camera, Move_Duration);
}

// The camera's field of view, world position and world rotation move together to the target's, read
// now, with the library's default ease; the rotation takes the shortest way.
void Camera_Control::Animate_Camera(Engine::Ref<Engine::Camera> target, float duration) {
    Prev_Camera = Cur_Camera;
    Cur_Camera = target;
    Anim_Seq.Kill(); // not completed: the camera stays where it got to and moves on from there

    Engine::Camera* camera = Camera.Get();
    const Engine::Camera* view = target.Get();
    if (!camera || !view) return;
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    Engine::Node& node = camera->Get_Node();
    Anim_Seq = tweens.Create_Sequence();
    Anim_Seq.Set_Link(*this);
    Anim_Seq.Insert(0.0f,
                    tweens.Tween_Float(
                        camera, [camera] { return camera->Field_Of_View; },
                        [camera](float fov) { camera->Field_Of_View = fov; }, view->Field_Of_View, duration));
    if (view->Fit_Aspect > 0.0f) { // each view says how close it may come in a wide window
        camera->Fit_Aspect = view->Fit_Aspect;
        Anim_Seq.Insert(0.0f, tweens.Tween_Float(
                                  camera, [camera] { return camera->Fit_Min_Height; },
                                  [camera](float share) { camera->Fit_Min_Height = share; },
                                  view->Fit_Min_Height, duration));
    }
    Anim_Seq.Insert(0.0f, tweens.Move_World(node, view->Get_Node().Get_World_Position(), duration));
    Anim_Seq.Insert(0.0f, tweens.Rotate_World(node, view->Get_Node().Get_World_Euler(), duration));
}

} // namespace Frosting
