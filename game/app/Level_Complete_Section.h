#pragma once
#include "game/app/Section.h"

namespace Frosting {

// The level-completed screen; its next press raises and saves the level counter and goes home.
class Level_Complete_Section : public Section {
public:
    void Start_Section() override;
    void End_Section() override;
    void Next_Clicked();
};

} // namespace Frosting
