/*
 * Stores a shader with named property values and draw state, and counts changes to them. Reads go
 * through Find, which prefers the material's own value over the shader's default. The setters
 * raise Version, and Get_Content_Version combines it with the versions of the referenced shader,
 * textures and render targets, so a change inside one of those shows up too.
 */
#include "engine/render/Material.h"

#include "engine/render/Render_Target.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {

Material::Material() : Material(Find_Builtin_Shader("Unlit")) {}

Material::Material(std::shared_ptr<Shader> shader) : Program(std::move(shader)) {}

void Material::Set_Shader(std::shared_ptr<Shader> shader) {
    Program = std::move(shader);
    ++Version;
}

// The map is searched by string_view, so a std::string is built only for a new name. Version rises
// even when the value is the same as before.
void Material::Set(std::string_view name, Material_Value value) {
    auto it = Properties.find(name);
    if (it == Properties.end())
        Properties.emplace(std::string(name), std::move(value));
    else
        it->second = std::move(value);
    ++Version;
}

// Removing a name that is not set leaves Version alone. Afterwards Find falls back to the shader's
// default.
void Material::Remove(std::string_view name) {
    if (auto it = Properties.find(name); it != Properties.end()) {
        Properties.erase(it);
        ++Version;
    }
}

// The pointer refers to the stored value, so it must not be used after that property is removed.
const Material_Value* Material::Find(std::string_view name) const {
    if (auto it = Properties.find(name); it != Properties.end()) return &it->second;
    return Program ? Program->Find_Default(name) : nullptr;
}

Color Material::Get_Color(std::string_view name, const Color& fallback) const {
    const Material_Value* value = Find(name);
    if (const Color* color = value ? std::get_if<Color>(value) : nullptr) return *color;
    return fallback;
}

float Material::Get_Float(std::string_view name, float fallback) const {
    const Material_Value* value = Find(name);
    if (!value) return fallback;
    if (const float* f = std::get_if<float>(value)) return *f;
    if (const int* i = std::get_if<int>(value)) return static_cast<float>(*i);
    return fallback;
}

int Material::Get_Int(std::string_view name, int fallback) const {
    const Material_Value* value = Find(name);
    if (!value) return fallback;
    if (const int* i = std::get_if<int>(value)) return *i;
    // The cast drops the fraction: 2.9 reads as 2 and -2.9 as -2.
    if (const float* f = std::get_if<float>(value)) return static_cast<int>(*f);
    return fallback;
}

void Material::Set_State(const Render_State& state) {
    State = state;
    ++Version;
}
void Material::Set_Render_Queue(int queue) {
    Render_Queue = queue;
    ++Version;
}

// Textures and render targets are held by shared_ptr, so the copy refers to the same ones; only
// the property table is separate.
std::shared_ptr<Material> Material::Clone() const {
    auto copy = std::make_shared<Material>(Program);
    copy->Name = Name + " (own)";
    copy->Properties = Properties;
    copy->State = State;
    copy->Render_Queue = Render_Queue;
    return copy;
}

std::uint64_t Material::Get_Content_Version() const {
    // A hash rather than a sum: swapping one texture for another must change it, whatever their versions.
    auto mix = [](std::uint64_t hash, std::uint64_t value) {
        return hash ^ (value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2));
    };
    std::uint64_t hash = mix(Version, Program ? Program->Get_Version() : 0);
    hash = mix(hash, reinterpret_cast<std::uintptr_t>(Program.get()));
    // Plain numbers and colours need no mixing, since setting them already raises Version. The
    // map's sorted order keeps the hash repeatable, but the mixed-in addresses make it meaningful
    // only within one run.
    for (const auto& [name, value] : Properties) {
        if (const auto* texture = std::get_if<std::shared_ptr<Texture>>(&value); texture && *texture)
            hash =
                mix(mix(hash, reinterpret_cast<std::uintptr_t>(texture->get())), (*texture)->Get_Version());
        if (const auto* target = std::get_if<std::shared_ptr<Render_Target>>(&value); target && *target)
            hash = mix(mix(hash, reinterpret_cast<std::uintptr_t>(target->get())), (*target)->Get_Version());
    }
    return hash;
}

} // namespace Engine
