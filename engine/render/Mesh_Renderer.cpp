/*
 * Keeps the mesh, the material slots and the shadow flags of a drawable component, and reports
 * changes to them so that what is drawn can follow. Materials and Own are parallel arrays:
 * whatever resizes or replaces one does the same to the other, so a slot index fits both. A slot
 * starts with a shared material; Get_Own_Material swaps in a clone, and assigning the slot again
 * forgets it. Enabling and disabling add and remove the component at the Renderer service, if
 * there is one.
 */
#include "engine/render/Mesh_Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace Engine {

void Mesh_Renderer::Declare_Fields(Field_Table<Mesh_Renderer>& table) {
    table.Add_Setter<std::shared_ptr<Mesh>>(
        "Mesh", [](Mesh_Renderer& r, const std::shared_ptr<Mesh>& m) { r.Set_Mesh(m); });
    table.Add_Setter<std::vector<std::shared_ptr<Material>>>(
        "Materials",
        [](Mesh_Renderer& r, const std::vector<std::shared_ptr<Material>>& m) { r.Set_Materials(m); });
    // Shorthand for slot 0. It replaces that slot alone, so materials already set in higher slots
    // stay.
    table.Add_Setter<std::shared_ptr<Material>>(
        "Material", [](Mesh_Renderer& r, const std::shared_ptr<Material>& m) { r.Set_Material(0, m); });
    table.Add_Setter<bool>("Cast_Shadows",
                           [](Mesh_Renderer& r, const bool& cast) { r.Set_Cast_Shadows(cast); });
    table.Add_Setter<bool>("Receive_Shadows",
                           [](Mesh_Renderer& r, const bool& receive) { r.Set_Receive_Shadows(receive); });
}

void Mesh_Renderer::Set_Mesh(std::shared_ptr<Mesh> mesh) {
    Shape = std::move(mesh);
    Get_Object().Mark_Changed();
}

std::shared_ptr<Material> Mesh_Renderer::Get_Material(std::size_t slot) const {
    return slot < Materials.size() ? Materials[slot] : nullptr;
}

void Mesh_Renderer::Set_Material(std::size_t slot, std::shared_ptr<Material> material) {
    if (slot >= Materials.size()) {
        Materials.resize(slot + 1);
        Own.resize(slot + 1, false);
    }
    Materials[slot] = std::move(material);
    Own[slot] = false;
    Get_Object().Mark_Changed();
}

void Mesh_Renderer::Set_Materials(std::vector<std::shared_ptr<Material>> materials) {
    Materials = std::move(materials);
    Own.assign(Materials.size(), false);
    Get_Object().Mark_Changed();
}

// The clone replaces the shared pointer in the slot, so a pointer fetched earlier through
// Get_Material still refers to the shared asset. An empty slot also gives null and is not marked
// as own.
std::shared_ptr<Material> Mesh_Renderer::Get_Own_Material(std::size_t slot) {
    if (slot >= Materials.size() || !Materials[slot]) return nullptr;
    if (!Own[slot]) {
        Materials[slot] = Materials[slot]->Clone();
        Own[slot] = true;
        Get_Object().Mark_Changed();
    }
    return Materials[slot];
}

bool Mesh_Renderer::Has_Own_Material(std::size_t slot) const {
    return slot < Own.size() && Own[slot];
}

void Mesh_Renderer::Set_Cast_Shadows(bool cast) {
    // An unchanged value returns before the bump, which would otherwise touch all 32 layer bits
    // for nothing.
    if (Cast_Shadows == cast) return;
    Cast_Shadows = cast;
    // Shadows fall on every layer the main camera draws.
    Get_Runtime().Get_Changes().Bump_Mask(0xffffffffu);
}

void Mesh_Renderer::Set_Receive_Shadows(bool receive) {
    if (Receive_Shadows == receive) return;
    Receive_Shadows = receive;
    Get_Object().Mark_Changed();
}

void Mesh_Renderer::On_Enable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Add(*this);
    Get_Object().Mark_Changed();
}

void Mesh_Renderer::On_Disable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Remove(*this);
    Get_Object().Mark_Changed();
}

} // namespace Engine
