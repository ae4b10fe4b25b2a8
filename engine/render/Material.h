#pragma once
#include "engine/core/Asset.h"
#include "engine/render/Material_Value.h"
#include "engine/render/Render_State.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class Shader;

// A shader plus named properties. Renderers draw with the shared material asset, so a property set on
// it shows on everything that uses it; Mesh_Renderer/Sprite_Renderer::Get_Own_Material makes a copy
// for one renderer. Every change raises the version; the renderer then marks the render layers that
// drew with this material as changed, so cameras that cache their picture see it.
class Material : public Asset {
public:
    Material();
    explicit Material(std::shared_ptr<Shader> shader);

    const std::shared_ptr<Shader>& Get_Shader() const { return Program; }
    void Set_Shader(std::shared_ptr<Shader> shader);

    void Set_Color(std::string_view name, const Color& value) { Set(name, value); }
    void Set_Float(std::string_view name, float value) { Set(name, value); }
    void Set_Int(std::string_view name, int value) { Set(name, value); }
    void Set_Texture(std::string_view name, std::shared_ptr<Texture> value) { Set(name, std::move(value)); }
    void Set_Render_Target(std::string_view name, std::shared_ptr<Render_Target> value) {
        Set(name, std::move(value));
    }
    void Set(std::string_view name, Material_Value value);
    void Remove(std::string_view name);

    // The material's own value, else the shader's default; nothing if neither has one.
    const Material_Value* Find(std::string_view name) const;
    bool Has_Property(std::string_view name) const { return Find(name) != nullptr; }
    // Typed reads with a fallback (ints and floats read as each other).
    Color Get_Color(std::string_view name, const Color& fallback = Color(1.0f)) const;
    float Get_Float(std::string_view name, float fallback = 0.0f) const;
    int Get_Int(std::string_view name, int fallback = 0) const;
    const std::map<std::string, Material_Value, std::less<>>& Get_Properties() const { return Properties; }

    // Blending, culling, colour, depth and stencil writes and tests (see Render_State).
    const Render_State& Get_State() const { return State; }
    void Set_State(const Render_State& state);
    // Draw order among transparent things of equal sorting order (lower first); opaque draws ignore it.
    int Get_Render_Queue() const { return Render_Queue; }
    void Set_Render_Queue(int queue);

    // A copy with the same shader, properties and states (named "<name> (own)").
    std::shared_ptr<Material> Clone() const;

    // Raised by every change of this material.
    std::uint64_t Get_Version() const { return Version; }
    // A hash of the version with the versions of the shader, textures and render targets it references
    // (a target sampled here was re-rendered): what the renderer compares to know whether a picture
    // drawn with it is stale.
    std::uint64_t Get_Content_Version() const;

private:
    std::shared_ptr<Shader> Program;
    std::map<std::string, Material_Value, std::less<>> Properties;
    Render_State State;
    int Render_Queue = 0;
    std::uint64_t Version = 1;
};

} // namespace Engine
