#include "game/ui/Coin_Counter.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Text.h"

#include <cmath>

namespace Frosting {

void Coin_Counter::Declare_Fields(Engine::Field_Table<Coin_Counter>& table) {
    table.Add_In_Range("Count_Seconds", &Coin_Counter::Count_Seconds, 0.0f, 10.0f)
        .Add("Prefix", &Coin_Counter::Prefix);
}

std::int32_t Coin_Counter::Get_Shown() const {
    return static_cast<std::int32_t>(std::floor(Shown));
}

void Coin_Counter::Set_Shown(double shown) {
    Shown = shown;
    if (auto* text = Get_Object().Get_Component<Engine::Ui_Text>())
        text->Text = Prefix + std::to_string(Get_Shown());
}

void Coin_Counter::Show_Now(std::int32_t count) {
    Count_Tween.Kill();
    Target = count;
    Has_Count = true;
    Set_Shown(count);
}

void Coin_Counter::Count_To(std::int32_t count) {
    if (!Has_Count || count <= Get_Shown() || Count_Seconds <= 0.0f) {
        Show_Now(count);
        return;
    }
    Count_Tween.Kill();
    Target = count;
    // The tween runs on a float; the last step lands on the exact count whatever its size.
    Engine::Tween tween =
        Engine::Install_Tweens(Get_Runtime())
            .Tween_Float(
                this, [this] { return static_cast<float>(Shown); }, [this](float shown) { Set_Shown(shown); },
                static_cast<float>(count), Count_Seconds)
            .Set_Ease(Engine::e_Ease::Linear)
            .On_Complete([this, count] { Set_Shown(count); });
    Count_Tween = tween;
}

void Coin_Counter::On_Disable() {
    // A hidden counter has nothing to count up: it shows its target when seen again.
    if (Count_Tween.Is_Active()) Show_Now(Target);
}

} // namespace Frosting
