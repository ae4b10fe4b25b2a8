#include "game/ui/Progress_Bar.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Image.h"

namespace Frosting {

void Progress_Bar::Declare_Fields(Engine::Field_Table<Progress_Bar>& table) {
    table.Add("Progress_Fill", &Progress_Bar::Progress_Fill);
}

void Progress_Bar::Show() {
    Get_Object().Set_Active(true);
    Set_Progress(0.0f);
}

void Progress_Bar::Hide() {
    Get_Object().Set_Active(false);
}

void Progress_Bar::Set_Progress(float ratio) {
    if (!(ratio > 0.0f)) ratio = 0.0f; // NaN counts as empty
    if (ratio > 1.0f) ratio = 1.0f;
    if (Progress_Fill) Progress_Fill->Set_Fill_Amount(Full_Fill * ratio);
}

} // namespace Frosting
