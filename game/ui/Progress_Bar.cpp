/*
 * Draws progress as the fill amount of an image, set at once or eased by a tween. Target_Fill
 * holds where the fill is going, the image holds where it stands, and Fill_Tween is the one ease
 * between them. It is killed before a new value is set, so an old ease cannot write over it.
 */
#include "game/ui/Progress_Bar.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Image.h"

namespace Frosting {

void Progress_Bar::Declare_Fields(Engine::Field_Table<Progress_Bar>& table) {
    table.Add("Progress_Fill", &Progress_Bar::Progress_Fill)
        .Add_In_Range("Ease_Duration", &Progress_Bar::Ease_Duration, 0.0f, 5.0f);
}

void Progress_Bar::Show() {
    Get_Object().Set_Active(true);
    // Not through Set_Progress, which could ease down visibly from the fill of the last time.
    Set_Fill_Now(0.0f);
}

void Progress_Bar::Hide() {
    Get_Object().Set_Active(false);
}

void Progress_Bar::Set_Fill_Now(float fill) {
    Fill_Tween.Kill();
    Target_Fill = fill;
    if (Progress_Fill) Progress_Fill->Set_Fill_Amount(fill);
}

void Progress_Bar::Set_Progress(float ratio) {
    if (!(ratio > 0.0f)) ratio = 0.0f; // NaN counts as empty
    if (ratio > 1.0f) ratio = 1.0f;
    // Half progress gives 0.96 x 0.5 = 0.48.
    const float fill = Full_Fill * ratio;
    // The measure is read on every drag: the same value again leaves a running ease alone.
    if (fill == Target_Fill &&
        (Fill_Tween.Is_Active() || !Progress_Fill || Progress_Fill->Get_Fill_Amount() == fill))
        return;
    Engine::Tween_Service* tweens = Get_Runtime().Find_Service<Engine::Tween_Service>();
    // Without a duration, a tween service or an image there is nothing to ease, but Target_Fill is
    // still kept current.
    if (!(Ease_Duration > 0.0f) || !tweens || !Progress_Fill) {
        Set_Fill_Now(fill);
        return;
    }
    Fill_Tween.Kill(); // from where it stands now
    Target_Fill = fill;
    Engine::Ui_Image* image = Progress_Fill.Get();
    Fill_Tween = tweens->Tween_Float(
        image, [image] { return image->Get_Fill_Amount(); },
        [image](float amount) { image->Set_Fill_Amount(amount); }, fill, Ease_Duration);
    Fill_Tween.Set_Link(*this);
}

} // namespace Frosting
