#pragma once
#include "engine/core/Routine.h"
#include "game/app/Section.h"

namespace Frosting {

// Start-up: the loading screen goes opaque at once, the stored game data is loaded, and 0.1 s later the
// loading screen fades out and the home section starts.
class Loader_Section : public Section {
public:
    static constexpr double Hide_Delay = 0.1; // seconds between loading and the fade-out

    void Start_Section() override;
    void End_Section() override;

private:
    Engine::Routine Hide_Loader();
};

} // namespace Frosting
