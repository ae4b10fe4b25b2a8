#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/base/Tazu.h"

namespace Frosting {

// The entry point of the game: publishes the main scene's controllers in the Tazu registry when it is
// created (it is created first, see Creation_Order.h), and starts the loader section on its first frame.
class Main_Game_Control : public Engine::Component {
public:
    Engine::Ref<Frosting::UI_Control> UI_Control;
    Engine::Ref<Frosting::Input_Control> Input_Control;
    Engine::Ref<Frosting::Audio_Control> Audio_Control;
    Engine::Ref<Frosting::Section_Control> Section_Control;
    Engine::Ref<Frosting::Game_Control> Game_Control;
    Engine::Ref<Frosting::Camera_Control> Camera_Control;
    Engine::Ref<Frosting::Game_Elements> Game_Elements;
    Engine::Ref<Frosting::Settings> Settings;
    Engine::Ref<Frosting::Analytics_Control> Analytics_Control;
    Engine::Ref<Frosting::Monetization_Control> Monetization_Control;

    static void Declare_Fields(Engine::Field_Table<Main_Game_Control>& table);

    void Start_Game();
    // The back key (Escape): resumes a paused level, pauses a playing one, and on the home screen asks
    // before quitting (a second press while asked quits). Elsewhere (loading, level completed) nothing.
    void Back_Pressed();

protected:
    void On_Create() override;
    void On_Start() override;
    // Reads the frame's key presses from the platform, when there is one.
    void On_Update() override;
};

} // namespace Frosting
