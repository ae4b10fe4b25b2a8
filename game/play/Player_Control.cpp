/*
 * Drives a level's steps as a chain of callbacks. Init_Player collects the steps and starts the
 * first; each step is given a completion that leads through Current_Section_Completed to
 * Start_Next_Section, until the index passes the end and the level completes. Free play collects
 * the same list but starts steps singly, outside the chain. Both ways set Current_Level_Section,
 * which is all the pointer handlers and the section name depend on.
 */
#include "game/play/Player_Control.h"

#include "engine/core/Scene_Object.h"
#include "engine/particles/Particle_System.h"
#include "game/base/Tazu.h"
#include "game/play/Game_Elements.h"
#include "game/play/Level_Section.h"
#include "game/play/Plate_Control.h"
#include "game/services/Audio_Control.h"

namespace Frosting {

void Player_Control::Declare_Fields(Engine::Field_Table<Player_Control>& table) {
    table.Add("Level_Sections_Group", &Player_Control::Level_Sections_Group);
}

std::vector<Level_Section*> Player_Control::Find_Level_Sections(const Engine::Scene_Object& group) {
    return group.Get_Components_In_Children<Level_Section>(true);
}

void Player_Control::Init_Free_Play() {
    Level_Completed_Callback = {};
    Level_Failed_Callback = {};
    // The member Plate_Control hides the class of the same name inside this class, so the type has
    // to be written with its namespace.
    Plate_Control = Get_Object().Get_Component_In_Children<Frosting::Plate_Control>(false);
    Level_Sections.clear();
    if (const Engine::Scene_Object* group = Level_Sections_Group.Get())
        for (Level_Section* section : Find_Level_Sections(*group))
            Level_Sections.emplace_back(section);
}

void Player_Control::Start_Free_Section(Level_Section& section, Callback section_completed) {
    Current_Level_Section = &section;
    // A step chosen again only becomes current: it is not restarted, and the section_completed
    // passed this time is dropped.
    if (!section.Is_Started()) section.Start_Section(std::move(section_completed));
}

bool Player_Control::Init_Player(Callback level_complete, Callback level_failed) {
    Level_Completed_Callback = std::move(level_complete);
    Level_Failed_Callback = std::move(level_failed);
    Plate_Control = Get_Object().Get_Component_In_Children<Frosting::Plate_Control>(false);
    Level_Sections.clear();
    if (const Engine::Scene_Object* group = Level_Sections_Group.Get())
        for (Level_Section* section : Find_Level_Sections(*group))
            Level_Sections.emplace_back(section);
    return Start_Entry_Section();
}

bool Player_Control::Start_Entry_Section() {
    Current_Section_Index = 0;
    // Returns before anything starts, so a level without a first step gives no bell or pulse and
    // Init_Player reports false.
    if (Level_Sections.empty() || !Level_Sections[0]) return false;
    Start_Level_Section(*Level_Sections[0]);
    // Only the entry step is announced this way; later ones start through Start_Level_Section
    // alone.
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Bell();
        audio->Play_Haptic_Medium();
    }
    return true;
}

void Player_Control::Start_Level_Section(Level_Section& section) {
    // Set before the start, so whatever runs inside Start_Section and asks for the current step's
    // name gets this step, not the previous one. The completion captures this, so the component
    // must still exist when the step calls it.
    Current_Level_Section = &section;
    section.Start_Section([this] { Current_Section_Completed(); });
}

void Player_Control::Current_Section_Completed() {
    // A little reward for every step, the last one too (its confetti follows).
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Engine::Particle_System* sparkle = elements->Sparkle.Get())
            sparkle->Emit(elements->Sparkle_Burst);
    Start_Next_Section();
}

void Player_Control::Start_Next_Section() {
    Current_Section_Index += 1;
    // With three steps, completing the last moves the index from 2 to 3, and 3 > 2 ends the level.
    // The size is made signed before the subtraction, so an empty list gives -1 rather than a huge
    // unsigned number.
    if (Current_Section_Index > static_cast<std::int32_t>(Level_Sections.size()) - 1) {
        Level_Completed(); // the last step stays current and the index one past the end
        return;
    }
    if (Level_Section* next = Level_Sections[static_cast<std::size_t>(Current_Section_Index)].Get())
        Start_Level_Section(*next);
}

void Player_Control::Level_Completed() {
    // The level's owner hears of it before the confetti and sounds. The lines after this use no
    // members, only what the registry holds once the callback has returned.
    Invoke(Level_Completed_Callback);
    if (Game_Elements* elements = Tazu::Game_Elements.Get())
        if (Engine::Particle_System* confetti = elements->Confetti.Get())
            confetti->Emit(Game_Elements::Confetti_Burst);
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Confetti();
        audio->Play_Cheers();
        audio->Play_Haptic_Success();
    }
}

void Player_Control::Level_Failed() {
    Invoke(Level_Failed_Callback);
}

void Player_Control::On_Pointer_Down(glm::vec2 pos) {
    if (Level_Section* section = Current_Level_Section.Get()) section->On_Pointer_Down(pos);
}

void Player_Control::On_Drag(glm::vec2 delta) {
    if (Level_Section* section = Current_Level_Section.Get()) section->On_Drag(delta);
}

void Player_Control::On_Pointer_Up(glm::vec2 pos) {
    if (Level_Section* section = Current_Level_Section.Get()) section->On_Pointer_Up(pos);
}

std::string Player_Control::Get_Current_Section_Name() const {
    const Level_Section* section = Current_Level_Section.Get();
    // An empty name stands for no current step, so callers need no separate check.
    return section ? section->Get_Section_Name() : std::string();
}

std::shared_ptr<Engine::Material> Player_Control::Get_Plate_Material() const {
    const Frosting::Plate_Control* plate = Plate_Control.Get();
    return plate ? plate->Get_Plate_Material() : nullptr;
}

} // namespace Frosting
