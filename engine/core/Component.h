#pragma once
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace Engine {

class Scene_Object;
class Node;
class Runtime;

// Behaviour attached to a scene object. Lifecycle, each called at most once except enable/disable:
//   On_Create  when the object is first active in the hierarchy (at load, or at its first activation);
//   On_Enable  after On_Create, and whenever the component becomes active and enabled again;
//   On_Start   before its first On_Update, in the frame after it was enabled;
//   On_Update  every frame while active and enabled;
//   On_Disable when it stops being active and enabled (also before destruction);
//   On_Destroy when it is destroyed, if On_Create ran.
// Components of one activation are created in the creation order of their types (Type_Registry), then
// in hierarchy order.
class Component : public Object {
public:
    ~Component() override;

    Scene_Object& Get_Object() const { return *Owner; }
    Node& Get_Node() const;
    Runtime& Get_Runtime() const;

    bool Is_Enabled() const { return Enabled; }
    void Set_Enabled(bool enabled);
    bool Is_Active_And_Enabled() const;
    bool Is_Created() const { return Created; }
    int Get_Creation_Order() const { return Creation_Order; }

    // Runs the routine's code up to its first wait now; it resumes from the frame loop. The routine
    // ends when this component is destroyed or its object deactivated.
    Routine_Handle Start_Routine(Routine routine);
    void Stop_All_Routines();

    // Destroys this component at the end of the frame.
    void Destroy();

protected:
    Component() = default;
    virtual void On_Create() {}
    virtual void On_Enable() {}
    virtual void On_Start() {}
    virtual void On_Update() {}
    virtual void On_Disable() {}
    virtual void On_Destroy() {}

private:
    friend class Scene_Object;
    friend class Lifecycle;

    Scene_Object* Owner = nullptr;
    bool Enabled = true;
    bool Created = false;
    bool Enable_Called = false; // On_Enable ran and On_Disable has not since
    bool Started = false;
    bool Destroy_Pending = false;
    int Creation_Order = 0;
    std::uint32_t Update_Slot = UINT32_MAX; // index in the runtime's update list while enabled
};

} // namespace Engine
