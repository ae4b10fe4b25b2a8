#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/play/Pointer_Listeners.h"

#include <glm/vec2.hpp>
#include <memory>
#include <vector>

namespace Frosting {

// The input dispatcher: a global switch and three listener lists, one per event kind. Listeners are
// called in the order they were added, with the value unchanged; a listener may stand in a list more
// than once. The lists hold references: a listener that is a scene component and has been destroyed is
// skipped.
class Input_Control : public Engine::Component {
public:
    // Scene units for a distance equal to the touch surface's height.
    static constexpr float Scene_Units_Per_Height = 10.0f;

    bool Input_Enabled = true;

    static void Declare_Fields(Engine::Field_Table<Input_Control>& table);

    void Enable_Input() { Input_Enabled = true; }
    void Disable_Input() { Input_Enabled = false; }

    // Appends, with no check for duplicates.
    void Add_Pointer_Down_Listener(Pointer_Down_Listener& listener);
    void Add_Pointer_Up_Listener(Pointer_Up_Listener& listener);
    void Add_Drag_Listener(Drag_Listener& listener);
    // Removes the first occurrence; nothing when absent.
    void Remove_Pointer_Down_Listener(const Pointer_Down_Listener& listener);
    void Remove_Pointer_Up_Listener(const Pointer_Up_Listener& listener);
    void Remove_Drag_Listener(const Drag_Listener& listener);

    // Dispatch: dropped while input is disabled. The list's length is read again before every call, so
    // a listener added during a dispatch is called in it, and one removed shifts the rest forward.
    void On_Pointer_Down(glm::vec2 pos);
    void On_Pointer_Up(glm::vec2 pos);
    void On_Drag(glm::vec2 delta);

    std::size_t Get_Pointer_Down_Listener_Count() const { return Pointer_Down_Listeners.size(); }
    std::size_t Get_Pointer_Up_Listener_Count() const { return Pointer_Up_Listeners.size(); }
    std::size_t Get_Drag_Listener_Count() const { return Drag_Listeners.size(); }

    // Pixels (a position or a movement) to scene units: × 10 / the height of the registry's touch
    // surface, so a distance equal to the surface's height is 10 units. Zero without a surface.
    static glm::vec2 To_Scene_Units(glm::vec2 pixels);
    static float To_Scene_Units(float pixels);

protected:
    void On_Create() override;

private:
    template <class L> struct Entry {
        L* Listener = nullptr;
        std::shared_ptr<Engine::Life_Block> Life; // set when the listener is an engine object
    };
    template <class L> static void Add(std::vector<Entry<L>>& list, L& listener);
    template <class L> static void Remove(std::vector<Entry<L>>& list, const L& listener);
    template <class L, class V, class Call> void Dispatch(std::vector<Entry<L>>& list, V value, Call call);

    std::vector<Entry<Pointer_Down_Listener>> Pointer_Down_Listeners;
    std::vector<Entry<Pointer_Up_Listener>> Pointer_Up_Listeners;
    std::vector<Entry<Drag_Listener>> Drag_Listeners;
};

} // namespace Frosting
