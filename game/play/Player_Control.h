#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/base/Callback.h"
#include "game/base/Level_State.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Frosting {

class Level_Section;
class Plate_Control;

// Runs a level's steps in order: finds the plate and the steps, starts the first, starts each next one
// when the current one completes, and after the last completes the level with confetti, sounds and a
// success pulse. Passes pointer events to the current step.
class Player_Control : public Engine::Component, public Level_State {
public:
    Engine::Ref<Frosting::Plate_Control> Plate_Control;     // found by Init_Player
    Engine::Ref<Engine::Scene_Object> Level_Sections_Group; // the steps stand on and below it
    std::int32_t Current_Section_Index = 0;
    Engine::Ref<Level_Section> Current_Level_Section;
    Callback Level_Completed_Callback;
    Callback Level_Failed_Callback;

    static void Declare_Fields(Engine::Field_Table<Player_Control>& table);

    // The level's steps in play order (pre-order under Level_Sections_Group, inactive ones included).
    const std::vector<Engine::Ref<Level_Section>>& Get_Level_Sections() const { return Level_Sections; }

    // The steps under a group in play order: pre-order, inactive ones included.
    static std::vector<Level_Section*> Find_Level_Sections(const Engine::Scene_Object& group);

    // Keeps the callbacks, finds the plate and the steps, and starts the first step. False when the level
    // has no step to start (a content error): the level then never becomes ready.
    bool Init_Player(Callback level_complete, Callback level_failed);

    std::string Get_Current_Section_Name() const override;
    std::shared_ptr<Engine::Material> Get_Plate_Material() const override;

    // Free play, where no order holds: finds the plate and the steps as Init_Player does and starts none.
    void Init_Free_Play();
    // Free play: the step becomes current (the pointer events go to it) and is started the first time it
    // is chosen, with section_completed as its completion (no next step follows it).
    void Start_Free_Section(Level_Section& section, Callback section_completed = {});

    // Passed to the current step when it exists; dropped otherwise.
    void On_Pointer_Down(glm::vec2 pos);
    void On_Drag(glm::vec2 delta);
    void On_Pointer_Up(glm::vec2 pos);

private:
    bool Start_Entry_Section();
    void Start_Level_Section(Level_Section& section);
    void Current_Section_Completed();
    void Start_Next_Section();
    void Level_Completed();
    void Level_Failed();

    std::vector<Engine::Ref<Level_Section>> Level_Sections;
};

} // namespace Frosting
