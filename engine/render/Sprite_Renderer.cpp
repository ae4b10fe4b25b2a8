/*
 * Holds what one sprite in the scene is drawn with and registers it with the renderer while
 * enabled. Changes go through setters that mark the owning object as changed, and the declared
 * fields use the same setters. The material may be shared until Get_Own_Material replaces it with
 * a private copy.
 */
#include "engine/render/Sprite_Renderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"

namespace Engine {

void Sprite_Renderer::Declare_Fields(Field_Table<Sprite_Renderer>& table) {
    table.Add_Setter<std::shared_ptr<Sprite>>(
        "Sprite", [](Sprite_Renderer& r, const std::shared_ptr<Sprite>& s) { r.Set_Sprite(s); });
    table.Add_Setter<Color>("Color", [](Sprite_Renderer& r, const Color& c) { r.Set_Color(c); });
    table.Add_Setter<int>("Sorting_Order",
                          [](Sprite_Renderer& r, const int& order) { r.Set_Sorting_Order(order); });
    table.Add_Setter<std::shared_ptr<Material>>(
        "Material", [](Sprite_Renderer& r, const std::shared_ptr<Material>& m) { r.Set_Material(m); });
}

void Sprite_Renderer::Set_Sprite(std::shared_ptr<Sprite> sprite) {
    // Unlike the colour and order setters, this marks the object even when the same sprite is set
    // again.
    Picture = std::move(sprite);
    Get_Object().Mark_Changed();
}

void Sprite_Renderer::Set_Color(const Color& color) {
    if (Tint == color) return;
    Tint = color;
    Get_Object().Mark_Changed();
}

void Sprite_Renderer::Set_Sorting_Order(int order) {
    if (Sorting_Order == order) return;
    Sorting_Order = order;
    Get_Object().Mark_Changed();
}

void Sprite_Renderer::Set_Material(std::shared_ptr<Material> material) {
    Look = std::move(material);
    // The new material may be shared, so the next Get_Own_Material must copy it instead of handing
    // it out for editing.
    Own = false;
    Get_Object().Mark_Changed();
}

std::shared_ptr<Material> Sprite_Renderer::Get_Own_Material() {
    // Copies once; later calls return the same material until Set_Material clears the flag.
    if (!Own) {
        std::shared_ptr<Material> source = Look;
        if (!source)
            if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>())
                source = renderer->Get_Default_Sprite_Material();
        if (source) {
            Look = source->Clone();
        } else {
            // No renderer yet: a copy of what the default sprite material would be.
            Look = std::make_shared<Material>(Find_Builtin_Shader("Sprite"));
            Look->Set_State(Sprite_Render_State());
        }
        Own = true;
        Get_Object().Mark_Changed();
    }
    return Look;
}

void Sprite_Renderer::On_Enable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) {
        // Each enable takes a fresh serial, and takes it before Add so the renderer never receives
        // this sprite with an old one.
        Enable_Serial = renderer->Next_Enable_Serial();
        renderer->Add(*this);
    }
    Get_Object().Mark_Changed();
}

void Sprite_Renderer::On_Disable() {
    if (Renderer* renderer = Get_Runtime().Find_Service<Renderer>()) renderer->Remove(*this);
    Get_Object().Mark_Changed();
}

} // namespace Engine
