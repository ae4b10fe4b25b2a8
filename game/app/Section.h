#pragma once
#include "engine/core/Component.h"

namespace Frosting {

// An app-level section (loading, home, game, level completed). Sections start one another through
// Start_Section() and live as long as the main scene.
class Section : public Engine::Component {
public:
    virtual void Start_Section() = 0;
    virtual void End_Section() = 0;
};

} // namespace Frosting
