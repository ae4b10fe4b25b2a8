#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <string>

namespace Engine {
class Ui_Text;
}

namespace Frosting {

// A coin count on the Ui_Text of its object that counts up: Count_To tweens the shown number from what
// it shows to the new count over Count_Seconds of game time (the text follows every frame, in whole
// coins). A lower count, or the first count it is given, shows at once: only gains are counted up.
class Coin_Counter : public Engine::Component {
public:
    float Count_Seconds = 0.8f;
    std::string Prefix; // written before the number ("+" for an award)

    static void Declare_Fields(Engine::Field_Table<Coin_Counter>& table);

    void Count_To(std::int32_t count);
    // Shows count at once, stopping a count under way.
    void Show_Now(std::int32_t count);

    std::int32_t Get_Shown() const;
    std::int32_t Get_Target() const { return Target; }
    bool Is_Counting() const { return Count_Tween.Is_Active(); }

protected:
    void On_Disable() override;

private:
    void Set_Shown(double shown);

    double Shown = 0.0;
    std::int32_t Target = 0;
    bool Has_Count = false;
    Engine::Tween_Handle Count_Tween;
};

} // namespace Frosting
