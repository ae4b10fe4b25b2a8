#pragma once
#include "game/bot/Swipe_Bot.h"

namespace Frosting {

// The bot's moves in a Centrifugal_Swipe_Effect step: dab over the guide, then tap the HUD's rotate button.
class Centrifugal_Swipe_Bot : public Swipe_Bot {
protected:
    const Engine::Scene_Object* Shown_Button() const override;
};

} // namespace Frosting
