#pragma once
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"
#include "game/app/Section.h"

#include <string>

namespace Frosting {

class Free_Decorating;
class Free_Mode_Button;
class Free_Mode_Screen;

// Free decorating, started from the home screen: the free scene (Free_Scene, a scene like a level's
// with a Free_Decorating beside its Level_Control) loads in place of a level, its screen takes the
// player's choices, and the touch paints through the same path as in a level. It plays no level: the
// level counter, the stored data and the level analytics stay as they are; it reports
// "free_mode_started" when the cake is ready and "free_mode_photo" for every photo. Clear loads the
// scene afresh; home unloads it.
class Free_Mode_Section : public Section {
public:
    std::string Free_Scene = "Free_Mode";
    Engine::Ref<Frosting::Free_Mode_Screen> Free_Mode_Screen;

    static void Declare_Fields(Engine::Field_Table<Free_Mode_Section>& table);

    void Start_Section() override;
    void End_Section() override;

    // Between the start and the way home (the scene may still be loading).
    bool Is_Active() const { return Active; }
    // The linked free scene's controller, once it is ready.
    Frosting::Free_Decorating* Get_Decorating() const;
    // Back to the home screen (the home button, and Escape).
    void Leave_To_Home();

private:
    Engine::Routine Load_Sequence();
    void On_Ready();
    void On_Unplayable();
    void Button_Clicked(const Free_Mode_Button& button);
    void Mark_Tool_In_Hand();
    void Take_Photo();
    void Clear_Cake();
    void Put_Away_Step_Hints();

    bool Active = false;
    Engine::Routine_Handle co_Load_Sequence;
};

} // namespace Frosting
