/*
 * Passes pointer events to registered listeners, with one list per kind of event. The public
 * methods are thin wrappers round Add, Remove and Dispatch, which hold the rules on order,
 * lifetime and the input switch. The lists own no listener: they keep its address, plus a life
 * block when it is an engine object.
 */
#include "game/play/Input_Control.h"

#include "game/base/Tazu.h"
#include "game/play/Screen_Touch.h"

#include <algorithm>

namespace Frosting {

void Input_Control::Declare_Fields(Engine::Field_Table<Input_Control>& table) {
    table.Add("Input_Enabled", &Input_Control::Input_Enabled);
}

void Input_Control::On_Create() {
    // Creation empties the lists, so a listener has to register after this has run.
    Pointer_Down_Listeners.clear();
    Pointer_Up_Listeners.clear();
    Drag_Listeners.clear();
}

template <class L> void Input_Control::Add(std::vector<Entry<L>>& list, L& listener) {
    // A listener that is a component (or any engine object) is skipped once destroyed.
    const auto* object = dynamic_cast<const Engine::Object*>(&listener);
    // Without a life block Dispatch cannot tell that a listener has gone, so one that is no engine
    // object must remove itself before it dies.
    list.push_back({&listener, object ? object->Get_Life() : nullptr});
}

template <class L> void Input_Control::Remove(std::vector<Entry<L>>& list, const L& listener) {
    auto it =
        std::find_if(list.begin(), list.end(), [&](const Entry<L>& e) { return e.Listener == &listener; });
    if (it != list.end()) list.erase(it);
}

template <class L, class V, class Call>
void Input_Control::Dispatch(std::vector<Entry<L>>& list, V value, Call call) {
    // Tested once per event: a listener that turns input off does not stop the rest of this
    // dispatch, but the next event is dropped.
    if (!Input_Enabled) return;
    // Index loop with the length read again each time: listeners may add or remove listeners.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Copied, not referenced, because a listener that adds another may make the vector move
        // its storage during the call.
        const Entry<L> entry = list[i];
        if (entry.Life && !entry.Life->Alive) continue;
        call(*entry.Listener, value);
    }
}

void Input_Control::Add_Pointer_Down_Listener(Pointer_Down_Listener& listener) {
    Add(Pointer_Down_Listeners, listener);
}
void Input_Control::Add_Pointer_Up_Listener(Pointer_Up_Listener& listener) {
    Add(Pointer_Up_Listeners, listener);
}
void Input_Control::Add_Drag_Listener(Drag_Listener& listener) {
    Add(Drag_Listeners, listener);
}

void Input_Control::Remove_Pointer_Down_Listener(const Pointer_Down_Listener& listener) {
    Remove(Pointer_Down_Listeners, listener);
}
void Input_Control::Remove_Pointer_Up_Listener(const Pointer_Up_Listener& listener) {
    Remove(Pointer_Up_Listeners, listener);
}
void Input_Control::Remove_Drag_Listener(const Drag_Listener& listener) {
    Remove(Drag_Listeners, listener);
}

void Input_Control::On_Pointer_Down(glm::vec2 pos) {
    Dispatch(Pointer_Down_Listeners, pos,
             [](Pointer_Down_Listener& l, glm::vec2 v) { l.On_Pointer_Down(v); });
}
void Input_Control::On_Pointer_Up(glm::vec2 pos) {
    Dispatch(Pointer_Up_Listeners, pos, [](Pointer_Up_Listener& l, glm::vec2 v) { l.On_Pointer_Up(v); });
}
void Input_Control::On_Drag(glm::vec2 delta) {
    Dispatch(Drag_Listeners, delta, [](Drag_Listener& l, glm::vec2 v) { l.On_Drag(v); });
}

float Input_Control::To_Scene_Units(float pixels) {
    const Frosting::Screen_Touch* surface = Tazu::Screen_Touch.Get();
    // On a surface 2000 pixels high, 200 pixels become 200 × 10 / 2000 = 1 unit.
    return surface ? pixels * (surface->Get_Inv_Height() * Scene_Units_Per_Height) : 0.0f;
}

glm::vec2 Input_Control::To_Scene_Units(glm::vec2 pixels) {
    // Both axes are scaled by the height, so a diagonal movement keeps its angle.
    return {To_Scene_Units(pixels.x), To_Scene_Units(pixels.y)};
}

} // namespace Frosting
