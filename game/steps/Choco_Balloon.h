#pragma once
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween.h"
#include "game/play/Level_Section.h"
#include "game/steps/Object_Guide.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class Particle_System;
} // namespace Engine

namespace Frosting {

enum class e_Section_State : std::int32_t { Dip = 0, Drop = 1, Pop = 2 };
enum class e_Dip_Animation : std::int32_t { Dip = 0, Dip_Shake = 1 };

// The chocolate cup made on a balloon. The view moves to the balloon camera, the balloon comes down from
// above and a bowl of chocolate slides in under it; each tap of the dip button dips it (a tweened dip,
// or the authored "Balloon_Dip_Shake" state of the animator on the balloon root) and the coating grows
// a stage while the next bowl comes in. After the last dip the balloon is carried over the cake with the
// guide and the live shadow of the finished cup (within 1.6 of the centre, at its resting height) and
// let go; it drops onto the cake, a needle shows, the pop button bursts the balloon, and the cup stays.
//
// Local frame: the balloon root's parent, y up, its origin where the cup stands on the cake. As in the
// drag step, the player's side is +z: the bowls come in from the front left and leave to the front
// right, and the screen's up carries the balloon towards -z.
class Choco_Balloon : public Level_Section {
public:
    static constexpr glm::vec3 Balloon_Pos_Top{0.0f, 3.5f, 0.0f};
    static constexpr glm::vec3 Balloon_Pos_Default{0.0f, 1.5f, 0.0f};
    static constexpr glm::vec3 Balloon_Pos_Dip{0.0f, -0.132f, 0.0f};
    static constexpr glm::vec3 Balloon_Pos_Drop{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 Bowl_Pos_Center{0.0f, 0.0f, 0.0f};
    static constexpr glm::vec3 Bowl_Pos_Left{-5.5f, 0.0f, 3.3f};
    static constexpr glm::vec3 Bowl_Pos_Right{5.5f, 0.0f, 3.3f};
    static constexpr float Limit_Pointer_Radius = 1.6f;
    static constexpr float Move_Duration = 0.5f;   // arrival, bowl slides, the tweened dip's ways
    static constexpr float Dip_Switch_Time = 0.5f; // the tweened dip: coating grows at the bottom
    static constexpr float Dip_Up_Start = 0.75f;   // the tweened dip: way back up
    static constexpr float Dip_End = 1.25f;        // the tweened dip: next step prepared
    static constexpr float Shake_Switch_Time = 0.416f;
    static constexpr float Shake_End = 1.83f;
    static constexpr float Drop_Duration = 0.25f;
    static constexpr float Needle_Time = 1.0f; // from the release to the needle
    static constexpr float Needle_Down = 0.15f;
    static constexpr float Burst_Time = 0.1f;
    static constexpr float Needle_Up_End = 0.3f;
    static constexpr float Pop_End = 0.55f;
    static constexpr float Final_View_Delay = 1.0f;
    static constexpr int Burst_Particles = 60;
    static constexpr const char* Dip_Shake_State = "Balloon_Dip_Shake";

    // Editor settings.
    Engine::Ref<Engine::Scene_Object> Balloon;
    std::vector<Engine::Ref<Engine::Scene_Object>> Choco_Cups;
    std::vector<Engine::Ref<Engine::Scene_Object>> Choco_Bowls;
    std::vector<e_Dip_Animation> Dip_Animations;
    Engine::Ref<Engine::Scene_Object> Needle;
    Engine::Ref<Engine::Particle_System> Explode_Particles;

    static void Declare_Fields(Engine::Field_Table<Choco_Balloon>& table);

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Drag(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    void Check_Content(Level_Check& check) const override;

    // The dip and pop buttons' callbacks.
    void Apply_Step();
    void Pop_Balloon_With_Needle();

    // What the step shows, read by tests and the bot.
    e_Section_State Get_State() const { return State; }
    int Get_Current_Step() const { return Current_Step; }
    int Get_Step_Count() const { return static_cast<int>(Choco_Cups.size()); }
    bool Is_Object_Held() const { return Object_Held; }
    bool Is_Dropped() const { return Dropped; }
    glm::vec3 Get_Pointer_Position() const { return Pointer_Position; }
    // Where the finished cup was authored (its guide), as the balloon root's local position.
    glm::vec3 Get_Target_Position() const { return Target_Position; }
    Engine::Scene_Object* Get_Balloon_Root() const;
    Engine::Camera* Get_Shadow_Camera() const { return Guide.Get_Shadow_Camera(); }

protected:
    using Level_Section::Start_Section;
    void Start_Section() override;
    void End_Section() override;

private:
    Engine::Routine Delay_Set_Camera();
    Engine::Routine Delay_Disable_Input();
    Engine::Routine Delay_Show_Final_View();
    void Set_Shadow_Camera();
    void Setup_Guide_Textures();
    void Init_Objects();
    void Bring_Balloon_From_Top();
    void Show_Guide();
    void Hide_Guide();
    void Show_Object_Guide_Shadow();
    void Hide_Object_Guide_Shadow();
    void Prepare_Step();
    void Prepare_Bowl();
    void Bring_Bowl(Engine::Scene_Object& bowl);
    void Remove_Bowl(Engine::Scene_Object& bowl);
    void Show_UI_Elements();
    void Hide_UI_Elements();
    void Apply_Dip_Balloon();
    void Apply_Dip_Shake_Balloon();
    void Play_Balloon_Dip_Shake_Anim();
    void Switch_Choco_Cups();
    void Prepare_Next_Step();
    void Prepare_Drag_Drop();
    void Prepare_Object_For_Drag();
    void Update_Drag_Object_Position();
    glm::vec2 Get_Normalized_Position(glm::vec2 pos) const;
    void Limit_Pointer();
    void Drop_Object();
    void Drop_Animation();
    void Disable_Light_Shadows();
    void Enable_Light_Shadows();
    void Prepare_Needle();
    void Explode_Balloon();
    void Complete_Section();
    bool Is_Dip_Step() const { return Current_Step < Get_Step_Count(); }
    Engine::Animator* Balloon_Animator() const;
    Engine::Scene_Object* Last_Cup() const;

    std::int32_t Current_Step = 0;
    glm::vec3 Pointer_Position{0.0f};
    bool Object_Held = false;
    bool Dropped = false;
    Engine::Tween_Handle Arrival; // the balloon coming down; a dip tapped meanwhile takes over from it
    Object_Guide Guide;
    e_Section_State State = e_Section_State::Dip;
    glm::vec3 Target_Position{0.0f};
    std::vector<std::pair<Engine::Ref<Engine::Scene_Object>, int>> Cup_Layers; // given back at the end
};

} // namespace Frosting

namespace Engine {
// Dip kinds in content by their names.
template <> struct Field_Codec<Frosting::e_Dip_Animation> {
    static bool Read(const Field_Source& source, Frosting::e_Dip_Animation& out, std::string& error);
};
} // namespace Engine
