/*
 * Switches a pointer mark between two looks by turning one scene object on and the other off. Each
 * reference is tested on its own, so an unset look is passed over and the other still switches.
 */
#include "game/paint/Paint_Cursor.h"

#include "engine/core/Scene_Object.h"
#include "game/paint/Cursor_Progress_Bar.h"

namespace Frosting {

void Paint_Cursor::Declare_Fields(Engine::Field_Table<Paint_Cursor>& table) {
    table.Add("Default_Cursor", &Paint_Cursor::Default_Cursor)
        .Add("Error_Cursor", &Paint_Cursor::Error_Cursor)
        .Add("Cursor_Progress_Bar", &Paint_Cursor::Cursor_Progress_Bar);
}

void Paint_Cursor::Set_Default_Cursor() {
    if (Default_Cursor) Default_Cursor->Set_Active(true);
    if (Error_Cursor) Error_Cursor->Set_Active(false);
}

void Paint_Cursor::Set_Error_Cursor() {
    if (Default_Cursor) Default_Cursor->Set_Active(false);
    if (Error_Cursor) Error_Cursor->Set_Active(true);
}

} // namespace Frosting
