/*
 * Drives components through creation, enabling, start, update, disabling and destruction.
 * Collect_Activation gathers a batch, and Activate creates and enables what is still eligible. An
 * enabled component sits in Update_List and, until it has started, in Start_List, which
 * Run_Start_And_Update empties before it updates. The component keeps its own index in
 * Update_Slot, so leaving the list only nulls an entry; Compact later closes the gaps and
 * renumbers the slots.
 */
#include "engine/core/Lifecycle.h"

#include "engine/core/Component.h"
#include "engine/core/Scene_Object.h"

#include <algorithm>

namespace Engine {

void Lifecycle::Collect_Activation(Scene_Object& object, std::vector<Component*>& batch) {
    object.Walk(
        [&](Scene_Object& each) {
            for (const auto& component : each.Get_All_Components()) batch.push_back(component.get());
        },
        false);
}

void Lifecycle::Activate(std::vector<Component*> batch) {
    std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
        return a->Creation_Order < b->Creation_Order;
    });
    // Pointers stay valid through the batch: destruction only happens at the end of the frame.
    for (Component* component : batch) {
        // A callback earlier in the batch may have destroyed this component or deactivated its
        // owner, so both are tested at its turn.
        if (component->Destroy_Pending || !component->Owner->Is_Active_In_Hierarchy()) continue;
        if (!component->Created) {
            // Set before the callback, so that a nested activation from On_Create cannot create it
            // twice.
            component->Created = true;
            component->On_Create();
        }
        // On_Create may have changed any of these states, so they are read afresh.
        if (component->Enabled && !component->Enable_Called && component->Owner->Is_Active_In_Hierarchy())
            Enable(*component);
    }
}

void Lifecycle::Enable(Component& component) {
    component.Enable_Called = true;
    component.Update_Slot = static_cast<std::uint32_t>(Update_List.size());
    Update_List.push_back(&component);
    if (!component.Started) Start_List.push_back(&component);
    component.On_Enable();
}

void Lifecycle::Disable(Component& component) {
    component.Enable_Called = false;
    Remove_From_Update(component);
    std::erase(Start_List, &component);
    component.On_Disable();
}

void Lifecycle::Remove_From_Update(Component& component) {
    if (component.Update_Slot < Update_List.size() && Update_List[component.Update_Slot] == &component) {
        Update_List[component.Update_Slot] = nullptr;
        ++Tombstones;
    }
    // This value fails the bounds test above, so a second removal does nothing.
    component.Update_Slot = UINT32_MAX;
    // Compacting shifts entries, so it must wait while the update loop walks by index. With 65
    // tombstones a list of 129 is compacted, one of 130 is not.
    if (Iterating == 0 && Tombstones > 64 && Tombstones * 2 > Update_List.size()) Compact();
}

void Lifecycle::Compact() {
    std::erase(Update_List, nullptr);
    for (std::size_t i = 0; i < Update_List.size(); ++i) Update_List[i]->Update_Slot = static_cast<std::uint32_t>(i);
    Tombstones = 0;
}

void Lifecycle::Run_Start_And_Update() {
    ++Iterating;
    std::vector<Component*> starting;
    // Components enabled by an On_Start land in the emptied list and start on the next call.
    starting.swap(Start_List);
    for (Component* component : starting) {
        if (!component->Enable_Called || component->Started) continue;
        component->Started = true;
        component->On_Start();
    }
    // Entries appended during the updates lie beyond this count and wait for the next call.
    const std::size_t count = Update_List.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = Update_List[i];
        if (component && component->Started && component->Enable_Called) component->On_Update();
    }
    --Iterating;
    if (Tombstones * 2 > Update_List.size()) Compact();
}

void Lifecycle::Destroy_Component_Now(Component& component) {
    if (component.Enable_Called) Disable(component);
    component.Stop_All_Routines();
    if (component.Created) component.On_Destroy();
}

void Lifecycle::Destroy_Now(Scene_Object& object) {
    std::vector<Component*> components;
    object.Walk([&](Scene_Object& each) {
        for (const auto& component : each.Get_All_Components()) components.push_back(component.get());
    });
    // Disabling the whole subtree first lets every On_Disable of this loop run before the first
    // On_Destroy below.
    for (Component* component : components)
        if (component->Enable_Called) Disable(*component);
    for (Component* component : components) {
        component->Stop_All_Routines();
        if (component->Created) component->On_Destroy();
    }
}

} // namespace Engine
