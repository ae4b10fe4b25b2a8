#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

class Component;
class Scene_Object;

// Runs the component lifecycle: activation batches, the start and update lists, destruction.
class Lifecycle {
public:
    // Creates (if not yet) and enables every component of the batch, in creation order; the batch is
    // in hierarchy order and the sort is stable.
    void Activate(std::vector<Component*> batch);
    void Enable(Component& component);
    void Disable(Component& component);
    // Disables and destroys the components of object and its subtree now, then frees them.
    void Destroy_Now(Scene_Object& object);
    void Destroy_Component_Now(Component& component);

    void Run_Start_And_Update();
    std::size_t Get_Update_Count() const { return Update_List.size() - Tombstones; }

    // Collects the components that the activation of object (already active in hierarchy) concerns.
    static void Collect_Activation(Scene_Object& object, std::vector<Component*>& batch);

private:
    void Remove_From_Update(Component& component);
    void Compact();

    std::vector<Component*> Update_List; // in enable order; null where a component was disabled
    std::vector<Component*> Start_List;
    std::size_t Tombstones = 0;
    int Iterating = 0;
};

} // namespace Engine
