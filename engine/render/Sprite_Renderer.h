#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <memory>

namespace Engine {

class Sprite;
class Material;

// Draws a sprite on a quad in the object's local x-y plane (facing +z), Size scene units across at
// scale 1 (see Sprite), tinted by a colour, alpha blended, both sides visible. With no material the
// built-in "Sprite" shader is used. Sprites of one material and texture within a sorting order are
// drawn in one instanced draw.
//
// Draw order of transparent things: ascending Sorting_Order, then the material's render queue, then
// grouped by material and texture, then in the order the renderers were enabled (a drop laid later
// draws over earlier ones). Depth is tested but not written.
class Sprite_Renderer : public Component {
public:
    static void Declare_Fields(Field_Table<Sprite_Renderer>& table);

    const std::shared_ptr<Sprite>& Get_Sprite() const { return Picture; }
    void Set_Sprite(std::shared_ptr<Sprite> sprite);
    const Color& Get_Color() const { return Tint; }
    void Set_Color(const Color& color);
    int Get_Sorting_Order() const { return Sorting_Order; }
    void Set_Sorting_Order(int order);

    // The material drawn (null: the renderer's default sprite material).
    const std::shared_ptr<Material>& Get_Material() const { return Look; }
    void Set_Material(std::shared_ptr<Material> material);
    // This renderer's own copy (of its material, or of the default sprite material), made on the first
    // call and drawn from then on.
    std::shared_ptr<Material> Get_Own_Material();

    // Enable order, for the draw order above.
    std::uint64_t Get_Enable_Serial() const { return Enable_Serial; }

protected:
    void On_Enable() override;
    void On_Disable() override;

private:
    std::shared_ptr<Sprite> Picture;
    std::shared_ptr<Material> Look;
    bool Own = false;
    Color Tint{1.0f};
    int Sorting_Order = 0;
    std::uint64_t Enable_Serial = 0;
};

} // namespace Engine
