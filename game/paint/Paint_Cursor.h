#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Frosting {

class Cursor_Progress_Bar;

// The mark that follows the pointer over the cake: the default look where paint may go, the error look
// where it may not. Exactly one look is active after either call. Carries the countdown ring.
class Paint_Cursor : public Engine::Component {
public:
    Engine::Ref<Engine::Scene_Object> Default_Cursor;
    Engine::Ref<Engine::Scene_Object> Error_Cursor;
    Engine::Ref<Frosting::Cursor_Progress_Bar> Cursor_Progress_Bar; // the countdown ring on this cursor

    static void Declare_Fields(Engine::Field_Table<Paint_Cursor>& table);

    void Set_Default_Cursor();
    void Set_Error_Cursor();
};

} // namespace Frosting
