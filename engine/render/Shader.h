#pragma once
#include "engine/core/Asset.h"
#include "engine/render/Material_Value.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Which vertex inputs a shader reads: a mesh draw (uniform u_Model, attributes a_Position, a_Normal,
// a_Uv) or an instanced sprite draw (a_Position, a_Uv of a unit quad plus per-instance i_Model and
// i_Color).
enum class e_Shader_Input { Mesh, Sprite };

// A GLSL ES 3.00 program and the defaults of its properties. Sources are given without the #version
// line (the renderer adds "#version 300 es" and "precision highp float;"). An empty vertex source takes
// the built-in vertex stage for the input kind, which passes v_Uv, v_Normal, v_World_Position,
// v_Shadow_Position (mesh) or v_Uv, v_Color (sprite) to the fragment stage.
//
// Uniforms the renderer sets when a program declares them: u_Model, u_Normal_Matrix, u_View,
// u_Projection, u_View_Projection, u_Camera_Position, u_Light_Direction (the direction light travels,
// world space), u_Light_Color, u_Ambient_Color, u_Shadow_Map (sampler2DShadow), u_Shadow_Matrix,
// u_Shadow_Strength (0 when no shadow), u_Shadow_Bias, u_Shadow_Texel (the soft filter's step in map
// coordinates: Light::Shadow_Filter_Resolution), u_Time (game seconds). Every other uniform is a material
// property of the same name ("_BaseColor", "_MainTex", "_Arc2", ...): the material's value, else the
// shader's default, else white for samplers and zero for the rest. A sprite draw sets "_MainTex" to the
// sprite's texture unless the material sets it.
class Shader : public Asset {
public:
    Shader() = default;
    Shader(std::string name, e_Shader_Input input, std::string vertex_source, std::string fragment_source);

    e_Shader_Input Input = e_Shader_Input::Mesh;
    std::string Vertex_Source;
    std::string Fragment_Source;
    std::map<std::string, Material_Value, std::less<>> Defaults;
    // Float uniforms (switches, small choices) compiled in as constants of each material's value: one
    // program per set of values met, so code behind a switch that is off costs nothing even where
    // branches on uniforms are not skipped (a software renderer runs both sides). Each must be declared
    // "uniform float NAME;" in a stage.
    std::vector<std::string> Constants;

    const Material_Value* Find_Default(std::string_view name) const;
    std::uint64_t Get_Version() const { return Version; }
    void Mark_Modified() { ++Version; } // after changing the sources: the renderer recompiles

private:
    std::uint64_t Version = 1;
};

// Shaders that come with the renderer, shared by everyone:
//   "Lit"        soft stylised lighting: wrapped diffuse, pastel lift, gentle rim light, soft shadows.
//                Properties _BaseColor (white), _MainTex (white), _Rim_Strength (0.35), _Pastel (0.15),
//                _Gloss (0: no highlight) and _Shininess (48, the highlight's exponent).
//   "Unlit"      _BaseColor x _MainTex.
//   "Sprite"     instanced sprites: _MainTex x sprite colour x _BaseColor (white).
//   "Sprite_Arc" a sprite drawn only within _Arc2 degrees (0 nothing, 360 the whole sprite), measured
//                clockwise from the top, like a countdown ring.
// Null for an unknown name.
std::shared_ptr<Shader> Find_Builtin_Shader(std::string_view name);

// GLSL pieces a content shader's stage may list as "engine:NAME" beside its own files, so it shades as
// the built-in shaders do:
//   "Light_Visibility"  float Light_Visibility(float facing): 1 lit, 0 in the light's shadow, with the
//                       soft filter; facing is the clamped cosine of the normal and the light. Declares
//                       u_Shadow_Map, u_Shadow_Strength, u_Shadow_Bias, u_Shadow_Texel and the input
//                       v_Shadow_Position (from the built-in mesh vertex stage).
// Null for an unknown name.
const std::string* Find_Builtin_Shader_Piece(std::string_view name);

} // namespace Engine
