#pragma once
#include "engine/core/Field_Table.h"
#include "game/base/Callback.h"

#include <string>
#include <string_view>
#include <vector>

namespace Frosting {

// One listener of a UI event as content sets it: an operation, named "Class.Operation", of that
// class's component on the target object ("Home_Screen.Play_Button_Clicked").
struct Ui_Event_Listener {
    Engine::Ref<Engine::Scene_Object> Target;
    std::string Operation;
};

// An event of a UI element: the listeners set in content, then those added by code, called in order.
// A listener whose object or component no longer exists is skipped.
class Ui_Event {
public:
    std::vector<Ui_Event_Listener> Listeners;

    void Add_Listener(Callback listener) { Code_Listeners.push_back(std::move(listener)); }
    void Invoke() const;

    // The operations content may name, in "Class.Operation" form.
    static bool Is_Known_Operation(std::string_view operation);
    static std::vector<std::string> Get_Known_Operations();

private:
    std::vector<Callback> Code_Listeners;
};

} // namespace Frosting

namespace Engine {

// Content form: [{"Target": "path/of/object", "Operation": "Class.Operation"}, ...]. An unknown
// operation is a content error.
template <> struct Field_Codec<Frosting::Ui_Event> {
    static bool Read(const Field_Source& source, Frosting::Ui_Event& out, std::string& error);
};

} // namespace Engine
