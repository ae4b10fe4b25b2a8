/*
 * Keeps a graphic's displayed opacity and fades it over game time. Cross_Fade_Alpha records the
 * endpoints and registers with Ui_System; Advance_Fade then moves the opacity one frame at a time
 * and returns false when the fade is over. Set_Alpha only clears Fading, which the next
 * Advance_Fade call reports as ended.
 */
#include "engine/ui/Ui_Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Ui_System.h"

#include <algorithm>

namespace Engine {

Ui_System* Ui_Graphic::Find_System() const {
    return Get_Runtime().Find_Service<Ui_System>();
}

void Ui_Graphic::Set_Alpha(float alpha) {
    Alpha = std::clamp(alpha, 0.0f, 1.0f);
    Fading = false;
}

void Ui_Graphic::Cross_Fade_Alpha(float target_alpha, float duration) {
    target_alpha = std::clamp(target_alpha, 0.0f, 1.0f);
    Ui_System* system = Find_System();
    if (duration <= 0.0f || !system) {
        if (duration > 0.0f) Log_Error("Ui_Graphic: no Ui_System to run a fade; the opacity is set at once");
        Set_Alpha(target_alpha);
        return;
    }
    // Starting from the current opacity keeps a fade that replaces another from jumping.
    Fade_From = Alpha;
    Fade_To = target_alpha;
    Fade_Duration = duration;
    Fade_Elapsed = 0.0;
    Fade_Start_Frame = Get_Runtime().Get_Time().Frame_Count;
    if (!Fading) system->Add_Fade(*this);
    Fading = true;
}

bool Ui_Graphic::Advance_Fade(std::uint64_t frame_count, double game_delta) {
    if (!Fading) return false;
    // The frame that started the fade shows its start value; paused while not drawn.
    if (frame_count <= Fade_Start_Frame || !Is_Active_And_Enabled()) return true;
    Fade_Elapsed += game_delta;
    // The small tolerance absorbs the rounding of summed frame steps (15 x 1/60 s is 0.25 s).
    if (Fade_Elapsed + 1e-6 >= Fade_Duration) {
        Alpha = Fade_To;
        Fading = false;
        return false;
    }
    const float t = static_cast<float>(Fade_Elapsed / Fade_Duration);
    // Linear: from 1 to 0 over 0.5 s, 0.125 s gives t = 0.25 and an opacity of 0.75.
    Alpha = Fade_From + (Fade_To - Fade_From) * t;
    return true;
}

void Ui_Graphic::Build_Geometry(const Ui_Frame&, Ui_Draw_List&) {}

} // namespace Engine
