/*
 * Lets the player use a scene's steps as tools by moving the touch between them through
 * Player_Control::Start_Free_Section. Begin must come first: it stores the player, resets the
 * counters and chooses tool 0. From then on one painting tool is the chosen one, even while a
 * sprinkle or topping step holds the touch, and Back_To_Tool returns the touch to it when that
 * step completes. Whoever takes the touch first hides the tool, and Touch_Changed tells the screen
 * after each change.
 */
#include "game/app/Free_Decorating.h"

#include "engine/core/Curve.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/paint/Regular_Paint.h"
#include "game/play/Game_Elements.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/play/Turntable.h"
#include "game/steps/Drag_Drop_Item.h"
#include "game/steps/Drop_Small_Items.h"

namespace Frosting {

void Free_Decorating::Declare_Fields(Engine::Field_Table<Free_Decorating>& table) {
    table.Add("Tools", &Free_Decorating::Tools)
        .Add("Sprinkles", &Free_Decorating::Sprinkles)
        .Add("Toppings", &Free_Decorating::Toppings)
        .Add_In_Range("Turn_Rate", &Free_Decorating::Turn_Rate, -3600.0f, 3600.0f)
        .Add("Tilt_Direction", &Free_Decorating::Tilt_Direction)
        .Add("Start_Color", &Free_Decorating::Start_Color);
}

// Null before Begin (index -1), for an index outside the list and for an entry that is not set, so
// callers test the result.
Regular_Paint* Free_Decorating::Get_Tool() const {
    if (Tool_Index < 0 || Tool_Index >= static_cast<int>(Tools.size())) return nullptr;
    return Tools[static_cast<std::size_t>(Tool_Index)].Get();
}

// The order counts. Index -1 means no previous tool, so the plate starts at angle 0, and
// Choose_Tool reads the player, Turning and Color set before it. Returns false when the list is
// empty or its first entry is not set.
bool Free_Decorating::Begin(Player_Control& player) {
    Player = &player;
    Tool_Index = -1;
    Sprinkles_Used = Toppings_Used = 0;
    Turning = true;
    Choose_Color(Start_Color);
    return Choose_Tool(0);
}

bool Free_Decorating::Choose_Tool(int index) {
    Player_Control* player = Player.Get();
    if (!player || index < 0 || index >= static_cast<int>(Tools.size())) return false;
    Regular_Paint* tool = Tools[static_cast<std::size_t>(index)].Get();
    if (!tool) return false;
    // The plate goes on from the angle the last tool left it at, so the cake does not jump.
    const Regular_Paint* previous = Get_Tool();
    const float angle = previous ? previous->Plate_Rotation : 0.0f;
    // Both calls act on the state before the change: Hide_Tool on the tool at the old index, the
    // next one on the step that still holds the touch. They must stay above the new index and the
    // start.
    Hide_Tool();
    Set_Aside_Waiting_Topping();
    Tool_Index = index;
    player->Start_Free_Section(*tool);
    // Written after the start, so the carried angle is the one that stays: a tool left at 130
    // degrees hands 130 to the next, whatever angle that one had kept.
    tool->Plate_Rotation = angle;
    tool->Set_Tool_Shown(true, Color);
    Apply_Rate();
    Invoke(Touch_Changed);
    return true;
}

void Free_Decorating::Choose_Color(const Engine::Color& color) {
    Color = color;
    // One colour key and one alpha key, so the brush has a single flat colour.
    const Engine::Gradient gradient({{0.0f, glm::vec3(color)}}, {{0.0f, color.a}});
    for (const auto& tool : Tools)
        if (Regular_Paint* paint = tool.Get()) {
            paint->Colorful = true; // each drop keeps the colour it was laid in
            paint->Brush_Color = gradient;
        }
    // Shown again only while it has the touch; otherwise picking a colour would bring the hidden
    // tool back beside a topping.
    if (Regular_Paint* tool = Get_Tool(); tool && Player && Player->Current_Level_Section.Get() == tool)
        tool->Set_Tool_Shown(true, Color);
}

void Free_Decorating::Set_Turning(bool turning) {
    Turning = turning;
    Apply_Rate();
}

// Only the chosen tool turns the plate: two steps turning it at once would fight over its angle.
void Free_Decorating::Apply_Rate() {
    const Regular_Paint* chosen = Get_Tool();
    for (const auto& tool : Tools)
        if (Regular_Paint* paint = tool.Get())
            paint->Plate_Rotation_Rate = paint == chosen && Turning ? Turn_Rate : 0.0f;
}

void Free_Decorating::Spin() {
    // Also sets every tool's rate to 0, so no step goes on turning the plate during the spin.
    Set_Turning(false);
    if (Player_Control* player = Player.Get())
        if (Plate_Control* plate = player->Plate_Control.Get()) plate->Rotate_Plate_Centrifugal();
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Turntable* turntable = elements->Turntable.Get()) turntable->Rotate_Centrifugal();
    // Every started tool is flung, not just the chosen one, because paint laid with earlier tools
    // is on the cake too. The zero direction stands for a spin; Tilt passes its own.
    for (const auto& tool : Tools)
        if (Regular_Paint* paint = tool.Get(); paint && paint->Is_Started())
            paint->Fling_Paint(glm::vec2(0.0f));
}

void Free_Decorating::Tilt() {
    Set_Turning(false);
    if (Player_Control* player = Player.Get())
        if (Plate_Control* plate = player->Plate_Control.Get())
            plate->Rotate_Plate_Directional(Tilt_Direction);
    for (const auto& tool : Tools)
        if (Regular_Paint* paint = tool.Get(); paint && paint->Is_Started()) {
            paint->Fling_Paint(Tilt_Direction);
            paint->Plate_Rotation = 0.0f; // the tilt brings the plate back to rest
        }
}

bool Free_Decorating::Drop_Sprinkles() {
    Player_Control* player = Player.Get();
    while (player && Sprinkles_Used < Sprinkles.size()) {
        // The counter moves on even past an entry that is unset or already started, so none is
        // tried twice. With the second of three unset, the calls use the first, then the third,
        // then return false.
        Drop_Small_Items* step = Sprinkles[Sprinkles_Used++].Get();
        if (!step || step->Is_Started()) continue;
        Set_Aside_Waiting_Topping();
        Hand_Touch_To(*step);
        step->Drop_Objects();
        return true;
    }
    return false;
}

bool Free_Decorating::Place_Topping() {
    Player_Control* player = Player.Get();
    // A topping that still waits comes back before a new one is used up, so switching to a tool
    // and back costs no topping.
    for (const auto& topping : Toppings)
        if (Drag_Drop_Item* waiting = topping.Get(); player && waiting && waiting->Is_Waiting()) {
            if (player->Current_Level_Section.Get() == waiting) return true; // it has the touch already
            Hide_Tool();
            player->Start_Free_Section(*waiting);
            waiting->Take_Back();
            Invoke(Touch_Changed);
            return true;
        }
    while (player && Toppings_Used < Toppings.size()) {
        Drag_Drop_Item* step = Toppings[Toppings_Used++].Get();
        if (!step || step->Is_Started()) continue;
        Hand_Touch_To(*step);
        return true;
    }
    return false;
}

// An object step takes the touch from the tool and hands it back when it completes.
void Free_Decorating::Hand_Touch_To(Level_Section& step) {
    // Player is used below without a test, so callers must have checked it, as both do.
    Hide_Tool();
    Player->Start_Free_Section(
        step, [this, done = Engine::Ref<Level_Section>(&step)] { Back_To_Tool(done.Get()); });
    Invoke(Touch_Changed);
}

bool Free_Decorating::Is_Tool_In_Hand() const {
    const Regular_Paint* tool = Get_Tool();
    return tool && Player && Player->Current_Level_Section.Get() == tool;
}

void Free_Decorating::Set_Tool_Out_Of_View(bool out) {
    // Does nothing while another step has the touch, so showing the tool again after a photo
    // cannot put it beside a topping.
    if (Is_Tool_In_Hand()) Get_Tool()->Set_Tool_Shown(!out, Color);
}

void Free_Decorating::Hide_Tool() {
    if (Regular_Paint* tool = Get_Tool()) {
        // A tool without the touch must not keep turning the plate; Apply_Rate restores the rate
        // when a tool takes over.
        tool->Plate_Rotation_Rate = 0.0f;
        tool->Set_Tool_Shown(false, Color);
    }
}

// A topping still waiting on its pad steps aside, with its hint and guide, for what takes the touch.
void Free_Decorating::Set_Aside_Waiting_Topping() {
    Level_Section* current = Player ? Player->Current_Level_Section.Get() : nullptr;
    if (auto* waiting = dynamic_cast<Drag_Drop_Item*>(current); waiting && waiting->Is_Waiting())
        waiting->Set_Aside();
}

void Free_Decorating::Back_To_Tool(const Level_Section* finished) {
    Player_Control* player = Player.Get();
    Regular_Paint* tool = Get_Tool();
    // Only while the finished step still has the touch: the player may have chosen since.
    if (!player || !tool || player->Current_Level_Section.Get() != finished) return;
    player->Start_Free_Section(*tool);
    tool->Set_Tool_Shown(true, Color);
    Apply_Rate();
    Invoke(Touch_Changed);
}

} // namespace Frosting
