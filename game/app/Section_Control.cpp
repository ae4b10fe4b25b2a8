/*
 * Binds the sections to their content names and offers a shortcut to the loader. Free_Mode_Section
 * is added without being required, so code that uses it must allow for an empty reference.
 */
#include "game/app/Section_Control.h"

namespace Frosting {

void Section_Control::Declare_Fields(Engine::Field_Table<Section_Control>& table) {
    table.Add_Required("Loader_Section", &Section_Control::Loader_Section)
        .Add_Required("Home_Section", &Section_Control::Home_Section)
        .Add_Required("Game_Section", &Section_Control::Game_Section)
        .Add_Required("Level_Complete_Section", &Section_Control::Level_Complete_Section)
        .Add("Free_Mode_Section", &Section_Control::Free_Mode_Section);
}

void Section_Control::Start_Entry_Section() {
    Loader_Section->Start_Section();
}

} // namespace Frosting
