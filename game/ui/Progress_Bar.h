#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {
class Ui_Image;
}

namespace Frosting {

// The HUD's coverage bar: the fill amount of Progress_Fill draws it.
class Progress_Bar : public Engine::Component {
public:
    // A full ratio fills this much of the image: the bar's frame covers the rest.
    static constexpr float Full_Fill = 0.96f;

    Engine::Ref<Engine::Ui_Image> Progress_Fill;

    static void Declare_Fields(Engine::Field_Table<Progress_Bar>& table);

    // Shows the bar, empty.
    void Show();
    void Hide();
    // Fill = Full_Fill x ratio, the ratio first clamped to [0, 1].
    void Set_Progress(float ratio);
};

} // namespace Frosting
