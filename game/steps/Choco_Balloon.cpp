/*
 * Runs the step as tween sequences whose callbacks start the next stage. While Current_Step is
 * below the number of cups, a button tap plays one dip, which swaps the coating, raises the count
 * and prepares the next. At the number of cups State turns to Drop: the pointer handlers carry the
 * balloon and the release lets it fall. The needle then sets Pop, whose button leads through
 * Complete_Section to End_Section. The guide must be rendered first, while the balloon and last
 * cup still stand as authored.
 */
#include "game/steps/Choco_Balloon.h"

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_System.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Tween_Sequence.h"
#include "engine/tween/Tween_Service.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/services/Audio_Control.h"
#include "game/steps/Object_Content_Check.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

#include <glm/geometric.hpp>

namespace Engine {
// Names must match exactly. For an unknown name or a source that is no string, error is set and
// out keeps its value.
bool Field_Codec<Frosting::e_Dip_Animation>::Read(const Field_Source& source, Frosting::e_Dip_Animation& out,
                                                  std::string& error) {
    std::string name;
    if (source.Read_String(name)) {
        if (name == "Dip") {
            out = Frosting::e_Dip_Animation::Dip;
            return true;
        }
        if (name == "Dip_Shake") {
            out = Frosting::e_Dip_Animation::Dip_Shake;
            return true;
        }
    }
    error = "expected one of: Dip Dip_Shake";
    return false;
}
} // namespace Engine

namespace Frosting {
namespace {

Game_Screen* Current_Game_Screen() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Game_Screen.Get() : nullptr;
}

Tutorial_Elements* Current_Tutorial() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Tutorial_Elements.Get() : nullptr;
}

Audio_Control* Audio() {
    return Tazu::Audio_Control.Get();
}

} // namespace

void Choco_Balloon::Declare_Fields(Engine::Field_Table<Choco_Balloon>& table) {
    table.Add("Balloon", &Choco_Balloon::Balloon)
        .Add("Choco_Cups", &Choco_Balloon::Choco_Cups)
        .Add("Choco_Bowls", &Choco_Balloon::Choco_Bowls)
        .Add("Dip_Animations", &Choco_Balloon::Dip_Animations)
        .Add("Needle", &Choco_Balloon::Needle)
        .Add("Explode_Particles", &Choco_Balloon::Explode_Particles);
}

void Choco_Balloon::Check_Content(Level_Check& check) const {
    Level_Section::Check_Content(check);
    Object_Content_Check::Check(*this, check);
}

// The parent is what moves: tweens, drag and animator work on it, while Balloon itself is only
// switched on and off. Null without a balloon or a parent.
Engine::Scene_Object* Choco_Balloon::Get_Balloon_Root() const {
    Engine::Scene_Object* balloon = Balloon.Get();
    return balloon ? balloon->Get_Parent() : nullptr;
}

Engine::Animator* Choco_Balloon::Balloon_Animator() const {
    Engine::Scene_Object* root = Get_Balloon_Root();
    return root ? root->Get_Component<Engine::Animator>() : nullptr;
}

// The finished cup, which gives the guide its shape. Tested for empty first, as back() on an empty
// vector is undefined.
Engine::Scene_Object* Choco_Balloon::Last_Cup() const {
    return Choco_Cups.empty() ? nullptr : Choco_Cups.back().Get();
}

// Start

void Choco_Balloon::Start_Section() {
    Start_Routine(Delay_Set_Camera());
    Start_Routine(Delay_Disable_Input());
    Set_Shadow_Camera();
    Setup_Guide_Textures();
    Init_Objects();
    Hide_Guide();
    Hide_Object_Guide_Shadow();
}

// After the game section's own start-up of a level's first step (game camera, input on).
Engine::Routine Choco_Balloon::Delay_Set_Camera() {
    co_await Engine::Wait_Physics_Step{};
    if (Camera_Control* camera = Tazu::Camera_Control.Get()) camera->Set_Baloon_Camera();
}

// Input goes off for the dips, which the button alone drives; Prepare_Drag_Drop enables it again
// for the carry.
Engine::Routine Choco_Balloon::Delay_Disable_Input() {
    co_await Engine::Wait_Physics_Step{};
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Disable_Input();
}

void Choco_Balloon::Set_Shadow_Camera() {
    Guide.Set_Shadow_Camera(Get_Object());
}

// Must run before Init_Objects, which hides the cups and moves the root to the top: the guide and
// Target_Position both take the authored place. With no last cup it returns at once and
// Target_Position stays zero.
void Choco_Balloon::Setup_Guide_Textures() {
    Engine::Scene_Object* cup = Last_Cup();
    if (!cup) return;
    if (Engine::Scene_Object* root = Get_Balloon_Root())
        Target_Position = root->Get_Node().Get_Local_Position();
    // Layers are noted per object before the recursive set overwrites them, so that End_Section
    // can give each one back.
    cup->Walk([this](Engine::Scene_Object& object) {
        Cup_Layers.emplace_back(Engine::Ref<Engine::Scene_Object>(&object), object.Get_Layer());
    });
    Object_Guide::Set_Object_Layer_Recursive(*cup, Object_Guide::Find_Drag_Drop_Layer(Get_Object()));
    // Switched on just for the guide's picture; Switch_Choco_Cups shows it again at the last dip.
    cup->Set_Active(true);
    Guide.Render_Guide_Then_Follow(); // the cup as authored: where it belongs on the cake
    cup->Set_Active(false);
}

void Choco_Balloon::Init_Objects() {
    if (Engine::Scene_Object* balloon = Balloon.Get()) balloon->Set_Active(true);
    for (const auto& cup : Choco_Cups)
        if (cup) cup->Set_Active(false);
    for (const auto& bowl : Choco_Bowls)
        if (bowl) bowl->Set_Active(false);
    Bring_Balloon_From_Top();
    Prepare_Step();
}

// Comes down from y 3.5 to 1.5 in 0.5 s. The handle is kept so that Apply_Step can stop this move
// before a dip tweens the same node.
void Choco_Balloon::Bring_Balloon_From_Top() {
    Engine::Scene_Object* root = Get_Balloon_Root();
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    if (!root) return;
    root->Get_Node().Set_Local_Position(Balloon_Pos_Top);
    if (tweens)
        Arrival =
            tweens->Move_Local(root->Get_Node(), Balloon_Pos_Default, Move_Duration).Set_Link(Get_Object());
}

// Guide and shadow

void Choco_Balloon::Show_Guide() {
    Object_Guide::Prepare_Plate();
    Object_Guide::Show_Guide(true);
}
void Choco_Balloon::Hide_Guide() {
    Object_Guide::Show_Guide(false);
}
void Choco_Balloon::Show_Object_Guide_Shadow() {
    Object_Guide::Show_Object_Shadow(true);
}
void Choco_Balloon::Hide_Object_Guide_Shadow() {
    Object_Guide::Show_Object_Shadow(false);
}

// Dips

void Choco_Balloon::Prepare_Step() {
    // With three cups, steps 0, 1 and 2 are dips and step 3 is the carry.
    if (Is_Dip_Step()) {
        State = e_Section_State::Dip;
        Prepare_Bowl();
    } else {
        State = e_Section_State::Drop;
        Prepare_Drag_Drop();
    }
}

// Slides this step's bowl in while the one before slides out. With three bowls, step 0 brings bowl
// 0, step 1 brings bowl 1 and removes bowl 0, and step 3 brings none and removes bowl 2.
void Choco_Balloon::Prepare_Bowl() {
    const auto step = static_cast<std::size_t>(Current_Step);
    if (step < Choco_Bowls.size())
        if (Engine::Scene_Object* bowl = Choco_Bowls[step].Get()) Bring_Bowl(*bowl);
    // The step is unsigned here: Current_Step is tested first, as step - 1 would wrap round at
    // step 0.
    if (Current_Step >= 1 && step - 1 < Choco_Bowls.size())
        if (Engine::Scene_Object* bowl = Choco_Bowls[step - 1].Get()) Remove_Bowl(*bowl);
    Show_UI_Elements();
}

// Put at the left before the callback switches it on, so that it does not show at its old place.
// The callback holds a Ref and tests it, as the bowl may be gone by then.
void Choco_Balloon::Bring_Bowl(Engine::Scene_Object& bowl) {
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    bowl.Get_Node().Set_Local_Position(Bowl_Pos_Left);
    if (!tweens) return;
    Engine::Ref<Engine::Scene_Object> held(&bowl);
    tweens->Create_Sequence()
        .Insert_Callback(0.0f,
                         [held] {
                             if (held) held->Set_Active(true);
                         })
        .Insert(0.0f, tweens->Move_Local(bowl.Get_Node(), Bowl_Pos_Center, Move_Duration))
        .Set_Link(Get_Object());
}

// Switched off at 0.5 s, just as the slide to the right ends; any earlier and it would vanish on
// the way.
void Choco_Balloon::Remove_Bowl(Engine::Scene_Object& bowl) {
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    bowl.Get_Node().Set_Local_Position(Bowl_Pos_Center);
    if (!tweens) return;
    Engine::Ref<Engine::Scene_Object> held(&bowl);
    tweens->Create_Sequence()
        .Insert(0.0f, tweens->Move_Local(bowl.Get_Node(), Bowl_Pos_Right, Move_Duration))
        .Insert_Callback(Move_Duration,
                         [held] {
                             if (held) held->Set_Active(false);
                         })
        .Set_Link(Get_Object());
}

void Choco_Balloon::Show_UI_Elements() {
    if (Is_Dip_Step()) {
        if (Game_Screen* screen = Current_Game_Screen()) screen->Show_Dip_Button([this] { Apply_Step(); });
    } else if (Tutorial_Elements* hints = Current_Tutorial()) {
        hints->Show_Swipe_Freely();
    }
}

void Choco_Balloon::Hide_UI_Elements() {
    if (Game_Screen* screen = Current_Game_Screen()) screen->Hide_Dip_Button();
    if (Tutorial_Elements* hints = Current_Tutorial()) hints->Hide_Swipe_Freely();
}

// Hiding the button first keeps a second tap from starting another dip while this one runs;
// Prepare_Bowl shows it again for the next step.
void Choco_Balloon::Apply_Step() {
    Hide_UI_Elements();
    if (!Is_Dip_Step()) return;
    // A tap while the balloon still comes down: the dip takes over from wherever the balloon is.
    Arrival.Kill();
    // A step beyond the end of Dip_Animations gets the plain dip, so that list may be shorter than
    // the cups.
    const auto step = static_cast<std::size_t>(Current_Step);
    const e_Dip_Animation kind = step < Dip_Animations.size() ? Dip_Animations[step] : e_Dip_Animation::Dip;
    if (kind == e_Dip_Animation::Dip_Shake)
        Apply_Dip_Shake_Balloon();
    else
        Apply_Dip_Balloon();
}

void Choco_Balloon::Apply_Dip_Balloon() {
    Engine::Scene_Object* root = Get_Balloon_Root();
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    if (!root || !tweens) return;
    tweens->Create_Sequence()
        .Insert(0.0f, tweens->Move_Local(root->Get_Node(), Balloon_Pos_Dip, Move_Duration))
        .Insert_Callback(Dip_Switch_Time, [this] { Switch_Choco_Cups(); })
        .Insert(Dip_Up_Start,
                tweens->Move_Local(root->Get_Node(), Balloon_Pos_Default, Dip_End - Dip_Up_Start))
        .Insert_Callback(Dip_End, [this] { Prepare_Next_Step(); })
        .Set_Link(Get_Object());
    if (Audio_Control* audio = Audio()) audio->Play_Blob();
}

// The animator does the moving here and the callbacks are timed to it: coating at 0.416 s, next
// step at 1.83 s. It goes off at the end and leaves the root to the tweens and the drag.
void Choco_Balloon::Apply_Dip_Shake_Balloon() {
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    if (!tweens) return;
    tweens->Create_Sequence()
        .Insert_Callback(0.0f, [this] { Play_Balloon_Dip_Shake_Anim(); })
        .Insert_Callback(Shake_Switch_Time, [this] { Switch_Choco_Cups(); })
        .Insert_Callback(Shake_End, [this] { Prepare_Next_Step(); })
        .Append_Callback([this] {
            if (Engine::Animator* animator = Balloon_Animator()) animator->Set_Enabled(false);
        })
        .Set_Link(Get_Object());
    if (Audio_Control* audio = Audio()) audio->Play_Blob();
}

void Choco_Balloon::Play_Balloon_Dip_Shake_Anim() {
    Engine::Animator* animator = Balloon_Animator();
    if (!animator) return;
    animator->Set_Enabled(true);
    animator->Play(Dip_Shake_State);
}

// Runs before Prepare_Next_Step raises the count, so step still names the dip under way. At step
// 2, cup 2 comes on and cup 1 goes off; the last cup stays on for the carry.
void Choco_Balloon::Switch_Choco_Cups() {
    const auto step = static_cast<std::size_t>(Current_Step);
    if (step < Choco_Cups.size())
        if (Engine::Scene_Object* cup = Choco_Cups[step].Get()) cup->Set_Active(true);
    if (Current_Step >= 1 && step - 1 < Choco_Cups.size())
        if (Engine::Scene_Object* cup = Choco_Cups[step - 1].Get()) cup->Set_Active(false);
}

void Choco_Balloon::Prepare_Next_Step() {
    ++Current_Step;
    Prepare_Step();
}

// Carry and drop

void Choco_Balloon::Prepare_Drag_Drop() {
    Prepare_Bowl();
    Show_UI_Elements();
    Show_Guide();
    Show_Object_Guide_Shadow();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

// Object_Held is not cleared on release, so the balloon is picked up once and further touches
// change nothing.
void Choco_Balloon::On_Pointer_Down(glm::vec2) {
    if (State != e_Section_State::Drop || Object_Held) return;
    Prepare_Object_For_Drag();
    Hide_UI_Elements();
}

// Starts the pointer at the resting height of 1.5, which holds for the whole carry since On_Drag
// changes x and z only.
void Choco_Balloon::Prepare_Object_For_Drag() {
    Disable_Light_Shadows();
    Pointer_Position = Balloon_Pos_Default;
    Update_Drag_Object_Position();
    Object_Held = true;
}

// The argument is used as a movement, not a place: it is turned into scene units and added to
// Pointer_Position.
void Choco_Balloon::On_Drag(glm::vec2 pos) {
    if (State != e_Section_State::Drop || !Object_Held) return;
    const glm::vec2 n = Get_Normalized_Position(pos);
    Pointer_Position.x += n.x;
    Pointer_Position.z -= n.y; // the screen's up is away from the player
    Limit_Pointer();
    Update_Drag_Object_Position();
}

void Choco_Balloon::On_Pointer_Up(glm::vec2) {
    if (State != e_Section_State::Drop || !Object_Held || Dropped) return;
    Drop_Object();
    Hide_Guide();
    Hide_Object_Guide_Shadow();
}

glm::vec2 Choco_Balloon::Get_Normalized_Position(glm::vec2 pos) const {
    return Input_Control::To_Scene_Units(pos);
}

void Choco_Balloon::Limit_Pointer() {
    const glm::vec2 v(Pointer_Position.x, Pointer_Position.z);
    const float length = glm::length(v);
    if (length <= Limit_Pointer_Radius) return;
    const glm::vec2 limited = v * (Limit_Pointer_Radius / length);
    Pointer_Position.x = limited.x;
    Pointer_Position.z = limited.y;
}

void Choco_Balloon::Update_Drag_Object_Position() {
    if (Engine::Scene_Object* root = Get_Balloon_Root())
        root->Get_Node().Set_Local_Position(Pointer_Position);
}

void Choco_Balloon::Drop_Object() {
    Dropped = true;
    Enable_Light_Shadows();
    Drop_Animation();
    if (Audio_Control* audio = Audio()) audio->Play_Haptic_Medium();
}

// Only y is tweened, from 1.5 to 0 in 0.25 s, so the cup lands straight below where it was let go.
// The pop sounds on landing and the needle comes at 1.0 s. Input goes off first because On_Drag
// does not test Dropped and would move the balloon against the tween.
void Choco_Balloon::Drop_Animation() {
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Disable_Input();
    Engine::Scene_Object* root = Get_Balloon_Root();
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    if (!root || !tweens) return;
    tweens->Create_Sequence()
        .Insert(
            0.0f,
            tweens->Move_Local_Axis(root->Get_Node(), Engine::e_Axis::Y, Balloon_Pos_Drop.y, Drop_Duration)
                .Set_Ease(Engine::e_Ease::In_Quad))
        .Insert_Callback(Drop_Duration,
                         [] {
                             if (Audio_Control* audio = Audio()) audio->Play_Pop();
                         })
        .Insert_Callback(Needle_Time, [this] { Prepare_Needle(); })
        .Set_Link(Get_Object());
}

// Light shadows are off from pick-up to release, while the guide's own object shadow is shown.
void Choco_Balloon::Disable_Light_Shadows() {
    for (Engine::Mesh_Renderer* renderer :
         Get_Object().Get_Components_In_Children<Engine::Mesh_Renderer>(false))
        renderer->Set_Cast_Shadows(false);
}

void Choco_Balloon::Enable_Light_Shadows() {
    for (Engine::Mesh_Renderer* renderer :
         Get_Object().Get_Components_In_Children<Engine::Mesh_Renderer>(false))
        renderer->Set_Cast_Shadows(true);
}

// Pop and end

void Choco_Balloon::Prepare_Needle() {
    if (Engine::Scene_Object* needle = Needle.Get()) needle->Set_Active(true);
    // In Pop the pointer handlers return at once; only the button moves the step on.
    State = e_Section_State::Pop;
    if (Game_Screen* screen = Current_Game_Screen())
        screen->Show_Pop_Button([this] { Pop_Balloon_With_Needle(); });
}

// The needle reaches y -1 at 0.15 s, with the burst at 0.1 s while it is still going down, and is
// back at y 0 at 0.3 s. At 0.55 s it is switched off and the step completes. The button is hidden
// first so that a second tap cannot start this again.
void Choco_Balloon::Pop_Balloon_With_Needle() {
    if (Game_Screen* screen = Current_Game_Screen()) screen->Hide_Pop_Button();
    Engine::Scene_Object* needle = Needle.Get();
    auto* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    if (!needle || !tweens) return;
    Engine::Ref<Engine::Scene_Object> held(needle);
    tweens->Create_Sequence()
        .Insert(0.0f, tweens->Move_Local_Axis(needle->Get_Node(), Engine::e_Axis::Y, -1.0f, Needle_Down))
        .Insert_Callback(Burst_Time, [this] { Explode_Balloon(); })
        .Insert(Needle_Down, tweens->Move_Local_Axis(needle->Get_Node(), Engine::e_Axis::Y, 0.0f,
                                                     Needle_Up_End - Needle_Down))
        .Insert_Callback(Pop_End,
                         [this, held] {
                             if (held) held->Set_Active(false);
                             Complete_Section();
                         })
        .Set_Link(Get_Object());
}

// Only the balloon object goes off, not the root above it. Without a particle system the burst is
// left out and the rest still happens.
void Choco_Balloon::Explode_Balloon() {
    if (Engine::Scene_Object* balloon = Balloon.Get()) balloon->Set_Active(false);
    if (Engine::Particle_System* particles = Explode_Particles.Get()) particles->Emit(Burst_Particles);
    if (Audio_Control* audio = Audio()) audio->Play_Ball_Explode();
}

// The camera goes back at once; the step ends 1.0 s later, which leaves time to see the cup.
void Choco_Balloon::Complete_Section() {
    if (Camera_Control* camera = Tazu::Camera_Control.Get()) camera->Set_Prev_Camera();
    Start_Routine(Delay_Show_Final_View());
}

Engine::Routine Choco_Balloon::Delay_Show_Final_View() {
    co_await Engine::Wait_Seconds{Final_View_Delay};
    End_Section();
}

void Choco_Balloon::End_Section() {
    // The shadow is hidden from the drop on; the camera need not keep drawing it.
    if (Engine::Camera* camera = Guide.Get_Shadow_Camera()) camera->Set_Enabled(false);
    // The cup stays on the cake; on its own layers again, a later object step's guide shows only its own.
    for (const auto& [object, layer] : Cup_Layers)
        if (Engine::Scene_Object* live = object.Get()) live->Set_Layer(layer);
    Cup_Layers.clear();
    // Both buttons are hidden by their taps already; a step never leaves one behind.
    if (Game_Screen* screen = Current_Game_Screen()) {
        screen->Hide_Dip_Button();
        screen->Hide_Pop_Button();
    }
    Level_Section::End_Section();
}

} // namespace Frosting
