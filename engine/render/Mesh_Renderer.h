#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <memory>
#include <vector>

namespace Engine {

class Mesh;
class Material;

// Draws a mesh with one material per slot (slot i draws submesh i; extra slots draw the last submesh
// again). Draws with the shared material assets; Get_Own_Material gives this renderer a copy.
class Mesh_Renderer : public Component {
public:
    static void Declare_Fields(Field_Table<Mesh_Renderer>& table);

    const std::shared_ptr<Mesh>& Get_Mesh() const { return Shape; }
    void Set_Mesh(std::shared_ptr<Mesh> mesh);

    std::size_t Get_Material_Count() const { return Materials.size(); }
    // The material drawn in the slot (the shared asset, or this renderer's own copy once made); null
    // for a slot that does not exist.
    std::shared_ptr<Material> Get_Material(std::size_t slot = 0) const;
    // Puts a (shared) material in the slot, adding empty slots as needed; drops an own copy of that slot.
    void Set_Material(std::size_t slot, std::shared_ptr<Material> material);
    void Set_Materials(std::vector<std::shared_ptr<Material>> materials);
    const std::vector<std::shared_ptr<Material>>& Get_Materials() const { return Materials; }
    // This renderer's own copy of the slot's material, made from the shared one on the first call and
    // drawn from then on; later calls return the same copy. Null for a slot that does not exist.
    std::shared_ptr<Material> Get_Own_Material(std::size_t slot = 0);
    bool Has_Own_Material(std::size_t slot) const;

    bool Get_Cast_Shadows() const { return Cast_Shadows; }
    void Set_Cast_Shadows(bool cast);
    bool Get_Receive_Shadows() const { return Receive_Shadows; }
    void Set_Receive_Shadows(bool receive);

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    std::shared_ptr<Mesh> Shape;
    std::vector<std::shared_ptr<Material>> Materials;
    std::vector<bool> Own; // per slot: Materials[slot] is this renderer's copy
    bool Cast_Shadows = true;
    bool Receive_Shadows = true;
};

} // namespace Engine
