/*
 * Turns platform pointer events into calls on UI handlers. Process_Frame gathers the frame's
 * events and passes them to Handle, which dispatches by kind. A down raycasts, fixes the targets
 * of the press and stores it in Presses; later moves and the up look that entry up by pointer id,
 * and events of unknown pointers are dropped. Handlers run in the middle of this and may call back
 * in, so the code copies what it needs out of Presses before delivering.
 */
#include "engine/ui/Ui_Event_System.h"

#include "engine/core/Component.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Pointer_Coalescing.h"
#include "engine/ui/Ui_Graphic.h"
#include "engine/ui/Ui_System.h"

#include <glm/geometric.hpp>

namespace Engine {

namespace {

// The handler interfaces are separate bases of a component, so the dynamic_cast crosses from
// Component to H and yields null where H is not implemented.
template <class H> bool Has_Handler(const Scene_Object& object) {
    for (const auto& component : object.Get_All_Components())
        if (dynamic_cast<H*>(component.get()) && component->Is_Active_And_Enabled()) return true;
    return false;
}

// The nearest object from hit up through its ancestors with a handler of kind H.
template <class H> Scene_Object* Find_Target(Scene_Object* hit) {
    for (Scene_Object* at = hit; at; at = at->Get_Parent())
        if (Has_Handler<H>(*at)) return at;
    return nullptr;
}

// Calls every active, enabled handler of kind H on target. The components are gathered first and
// checked again before each call: a handler may destroy, disable or add others.
template <class H, class F> void Deliver(Scene_Object* target, F&& call) {
    if (!target) return;
    std::vector<Ref<Component>> receivers;
    for (const auto& component : target->Get_All_Components())
        if (dynamic_cast<H*>(component.get())) receivers.emplace_back(component.get());
    for (const Ref<Component>& receiver : receivers)
        if (Component* component = receiver.Get(); component && component->Is_Active_And_Enabled())
            call(*dynamic_cast<H*>(component));
}

} // namespace

Ui_Event_System::Ui_Event_System(Ui_System& ui) : Ui(ui) {}

bool Ui_Event_System::Is_Pressed(std::int64_t pointer_id) const {
    for (const Press& press : Presses)
        if (press.Data.Pointer_Id == pointer_id) return true;
    return false;
}

Ui_Event_System::Press* Ui_Event_System::Find(std::int64_t pointer_id) {
    for (Press& press : Presses)
        if (press.Data.Pointer_Id == pointer_id) return &press;
    return nullptr;
}

Scene_Object* Ui_Event_System::Hit(glm::vec2 position) const {
    Ui_Graphic* graphic = Ui.Raycast(position);
    return graphic ? &graphic->Get_Object() : nullptr;
}

void Ui_Event_System::Process_Frame() {
    // Swapped out first: a handler may queue more, which then wait for the next frame.
    std::vector<Platform_Event> events;
    events.swap(Queued);
    if (auto* platform = Ui.Get_Runtime().Find_Service<Platform>(); platform && platform->Is_Open()) {
        // Set before any event is handled, so this frame's raycasts use the current window size.
        Ui.Set_Screen_Size(glm::vec2(platform->Get_Window().Get_Drawable_Size()));
        const auto& frame = platform->Get_Frame_Events();
        // Platform events go in front of the queued ones, and coalescing then sees both as one
        // sequence.
        events.insert(events.begin(), frame.begin(), frame.end());
    }
    Coalesce_Pointer_Moves(events);
    for (const Platform_Event& event : events)
        Handle(event);
}

void Ui_Event_System::Handle(const Platform_Event& event) {
    switch (event.Kind) {
    case e_Platform_Event_Kind::Pointer_Down:
        return Pointer_Down(event);
    case e_Platform_Event_Kind::Pointer_Move:
        return Pointer_Move(event);
    case e_Platform_Event_Kind::Pointer_Up:
        return Pointer_Up(event.Pointer_Id, event.Position);
    case e_Platform_Event_Kind::Window_Resized:
        return Ui.Set_Screen_Size(glm::vec2(event.Drawable_Size));
    default:
        return;
    }
}

void Ui_Event_System::Pointer_Down(const Platform_Event& event) {
    // The missing up is made good at the pointer's last known position. Both arguments are passed
    // by value, since Pointer_Up erases the entry that stale points to.
    if (const Press* stale = Find(event.Pointer_Id)) Pointer_Up(event.Pointer_Id, stale->Data.Position);
    // Raycast only after the release above, whose handlers may have changed the scene.
    Scene_Object* hit = Hit(event.Position);
    Press press;
    press.Data.Pointer_Id = event.Pointer_Id;
    press.Data.Position = event.Position;
    press.Data.Press_Position = event.Position;
    // Both targets are settled at the down and held as Refs, so an object destroyed during the
    // press is simply not called.
    press.Up_Target = Ref<Scene_Object>(Find_Target<Pointer_Up_Handler>(hit));
    press.Drag_Target = Ref<Scene_Object>(Find_Target<Drag_Handler>(hit));
    // Stored before delivery, so Is_Pressed is already true inside On_Pointer_Down.
    Presses.push_back(press);
    Pointer_Data data = press.Data;
    // Only the delivered copy gets the hit object; the stored press does not keep it.
    data.Hit_Object = hit;
    Deliver<Pointer_Down_Handler>(Find_Target<Pointer_Down_Handler>(hit),
                                  [&](Pointer_Down_Handler& handler) { handler.On_Pointer_Down(data); });
}

void Ui_Event_System::Pointer_Move(const Platform_Event& event) {
    Press* press = Find(event.Pointer_Id);
    if (!press) return; // no hover: moves count only while pressed
    Pointer_Data& state = press->Data;
    const glm::vec2 delta = event.Position - state.Position;
    if (delta == glm::vec2(0.0f)) return;
    // Updated below the threshold too, so the first drag reports only the last step. With a
    // threshold of 10, a down at x = 100 and moves to 106 and 112: the first is 6 away and sends
    // nothing, the second is 12 away and begins the drag with a Delta of 6.
    state.Position = event.Position;
    state.Delta = delta;
    Scene_Object* target = press->Drag_Target.Get();
    // Without a drag target the position is still tracked, but Dragging stays false and the
    // release sends no end of drag.
    if (!target) return;
    const bool begin =
        !state.Dragging && glm::distance(state.Position, state.Press_Position) >= Drag_Threshold;
    if (!state.Dragging && !begin) return;
    state.Dragging = true;
    // Copies: a handler may press or release pointers, which moves the list.
    const Pointer_Data data = state;
    if (begin) Deliver<Drag_Handler>(target, [&](Drag_Handler& handler) { handler.On_Begin_Drag(data); });
    Deliver<Drag_Handler>(target, [&](Drag_Handler& handler) { handler.On_Drag(data); });
}

void Ui_Event_System::Pointer_Up(std::int64_t pointer_id, glm::vec2 position) {
    Press* found = Find(pointer_id);
    if (!found) return;
    Press press = *found;
    // Removed before any handler runs: Is_Pressed is then false for this pointer, and a handler
    // that presses it again makes a new entry. The pointer difference is the index in the vector.
    Presses.erase(Presses.begin() + (found - Presses.data()));
    Pointer_Data data = press.Data;
    // Must be taken before Position is overwritten on the next line.
    data.Delta = position - data.Position;
    data.Position = position;
    // A fresh raycast, since the release may be over a different object than the down; receivers
    // can compare it with themselves.
    data.Hit_Object = Hit(position);
    Deliver<Pointer_Up_Handler>(press.Up_Target.Get(),
                                [&](Pointer_Up_Handler& handler) { handler.On_Pointer_Up(data); });
    // A release alone never starts a drag, even when it lies beyond the threshold.
    if (data.Dragging) {
        Deliver<Drag_Handler>(press.Drag_Target.Get(),
                              [&](Drag_Handler& handler) { handler.On_End_Drag(data); });
    }
}

} // namespace Engine
