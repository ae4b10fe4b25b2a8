#pragma once
#include "engine/core/Component.h"

#include <functional>

namespace Frosting_Test {

// Calls its function whenever it becomes active and enabled: put on a screen's object, it tells a test
// the moment the screen is shown, in order with what else happens in the same call.
class Enable_Probe : public Engine::Component {
public:
    std::function<void()> On_Enabled;

protected:
    void On_Enable() override {
        if (On_Enabled) On_Enabled();
    }
};

} // namespace Frosting_Test
