#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween.h"

namespace Engine {
class Ui_Image;
}

namespace Frosting {

// The HUD's coverage bar: the fill amount of Progress_Fill draws it. With an Ease_Duration the fill eases
// to each new value over that time (the tween library's default ease, from wherever it stands), so the
// bar glides instead of jumping; without one it follows at once.
class Progress_Bar : public Engine::Component {
public:
    // A full ratio fills this much of the image: the bar's frame covers the rest.
    static constexpr float Full_Fill = 0.96f;

    Engine::Ref<Engine::Ui_Image> Progress_Fill;
    float Ease_Duration = 0.0f; // seconds; 0: no easing

    static void Declare_Fields(Engine::Field_Table<Progress_Bar>& table);

    // Shows the bar, empty at once.
    void Show();
    void Hide();
    // The fill goes to Full_Fill x ratio, the ratio first clamped to [0, 1].
    void Set_Progress(float ratio);
    // Where the fill is going (it is there once the easing is over).
    float Get_Target_Fill() const { return Target_Fill; }

private:
    void Set_Fill_Now(float fill);

    float Target_Fill = 0.0f;
    Engine::Tween Fill_Tween;
};

} // namespace Frosting
