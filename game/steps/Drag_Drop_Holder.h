#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <glm/vec3.hpp>

namespace Frosting {

// The visual that holds the carried object (the root of a holder template). It has no settings.
class Drag_Drop_Holder : public Engine::Component {
public:
    static void Declare_Fields(Engine::Field_Table<Drag_Drop_Holder>&) {}

    void Show();
    // Deactivates the holder whatever the flag; the flag is kept for a holder that would fade out.
    void Hide(bool immediate);
    // Local position under the holder's parent (the step's node).
    void Set_Position(const glm::vec3& pos);
};

} // namespace Frosting
