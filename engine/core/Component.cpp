/*
 * Connects a component to its scene object and the runtime's services: enabling, routines and
 * destruction are passed on only while an owner is set, whereas the plain getters need one.
 */
#include "engine/core/Component.h"

#include "engine/core/Lifecycle.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"

namespace Engine {

Component::~Component() {
    if (Owner) Get_Runtime().Get_Routines().Stop_All(*this);
}

Node& Component::Get_Node() const { return Owner->Get_Node(); }
Runtime& Component::Get_Runtime() const { return Owner->Get_Runtime(); }

bool Component::Is_Active_And_Enabled() const { return Enabled && Owner && Owner->Is_Active_In_Hierarchy(); }

void Component::Set_Enabled(bool enabled) {
    if (Enabled == enabled) return;
    Enabled = enabled;
    if (!Owner || !Owner->Is_Active_In_Hierarchy()) return;
    Lifecycle& lifecycle = Get_Runtime().Get_Lifecycle();
    // On_Disable is due only if On_Enable ran, hence the test of Enable_Called.
    if (enabled) lifecycle.Activate({this});
    else if (Enable_Called) lifecycle.Disable(*this);
    Owner->Mark_Changed();
}

Routine_Handle Component::Start_Routine(Routine routine) {
    if (!Owner || !Owner->Is_Active_In_Hierarchy() || Destroy_Pending) return {};
    return Get_Runtime().Get_Routines().Start(*this, std::move(routine));
}

void Component::Stop_All_Routines() {
    if (Owner) Get_Runtime().Get_Routines().Stop_All(*this);
}

void Component::Destroy() {
    if (Destroy_Pending || !Owner) return;
    // Set before queueing, so a second call can't queue the component twice and Start_Routine
    // refuses new routines from here on.
    Destroy_Pending = true;
    Get_Runtime().Destroy_At_End_Of_Frame(*this);
}

} // namespace Engine
