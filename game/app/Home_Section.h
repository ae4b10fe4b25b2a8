#pragma once
#include "game/app/Section.h"

namespace Frosting {

// The home screen with its play button, seen through the home view.
class Home_Section : public Section {
public:
    void Start_Section() override;
    void End_Section() override;
    void On_Play_Clicked();
    void On_Free_Mode_Clicked();
};

} // namespace Frosting
