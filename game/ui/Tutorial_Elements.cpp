/*
 * Shows and hides two hint objects independently: showing one does not hide the other, so a caller
 * that switches between them makes both calls.
 */
#include "game/ui/Tutorial_Elements.h"

#include "engine/core/Scene_Object.h"

namespace Frosting {
namespace {
// An unset hint is skipped, so content may leave out either one.
void Set_Shown(const Engine::Ref<Engine::Scene_Object>& hint, bool shown) {
    if (hint) hint->Set_Active(shown);
}
} // namespace

void Tutorial_Elements::Declare_Fields(Engine::Field_Table<Tutorial_Elements>& table) {
    table.Add("Swipe_Freely", &Tutorial_Elements::Swipe_Freely)
        .Add("Drag_Drop", &Tutorial_Elements::Drag_Drop);
}

void Tutorial_Elements::Show_Swipe_Freely() {
    Set_Shown(Swipe_Freely, true);
}
void Tutorial_Elements::Hide_Swipe_Freely() {
    Set_Shown(Swipe_Freely, false);
}
void Tutorial_Elements::Show_Drag_Drop() {
    Set_Shown(Drag_Drop, true);
}
void Tutorial_Elements::Hide_Drag_Drop() {
    Set_Shown(Drag_Drop, false);
}

} // namespace Frosting
