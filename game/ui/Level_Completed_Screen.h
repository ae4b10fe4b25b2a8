#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/ui/Screen_Callback.h"

#include <cstdint>

namespace Frosting {

class Coin_Counter;

// The level-completed screen with its next button.
class Level_Completed_Screen : public Engine::Component, public Screen_1_Callback {
public:
    // The coins the level earned ("+N") and the player's coins, both counted up (optional).
    Engine::Ref<Frosting::Coin_Counter> Award_Counter;
    Engine::Ref<Frosting::Coin_Counter> Coins_Counter;

    static void Declare_Fields(Engine::Field_Table<Level_Completed_Screen>& table);

    // Keeps the callback, then shows the screen.
    void Show(Callback next_callback) override;
    void Hide() override;
    // Counts the award up from 0 and the coins from before the award to coins_after; call once shown.
    void Show_Coins(std::int32_t award, std::int32_t coins_after);
    // The next button's press: invokes the callback if set; the screen stays shown and the callback stays.
    void Next_Clicked();
    // The camera button's press: a photo of the cake through the UI's photo booth, if there is one.
    void Photo_Clicked();

private:
    Callback Next_Callback;
};

} // namespace Frosting
