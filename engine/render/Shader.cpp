/*
 * Holds the GLSL text of the built-in shaders, the Shader object that carries sources with default
 * material values, and the rewriting of float uniforms into constants. Shared texts sit in
 * function-local statics, built on first call and handed out by reference, so callers may keep
 * those references until the program exits. The shader bodies carry no #version line; the two
 * preludes do, and GLSL wants that line ahead of all other code. Vertex and fragment texts meet
 * through their v_ names, so renaming one means changing both sides.
 */
#include "engine/render/Shader.h"

#include "engine/render/Shader_Sources.h"

#include <cctype>
#include <cstdio>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace Engine {

Shader::Shader(std::string name, e_Shader_Input input, std::string vertex_source, std::string fragment_source)
    : Input(input), Vertex_Source(std::move(vertex_source)), Fragment_Source(std::move(fragment_source)) {
    Name = std::move(name);
}

// The result points into Defaults, so it must not outlive the shader; null means the name has no
// default.
const Material_Value* Shader::Find_Default(std::string_view name) const {
    auto it = Defaults.find(name);
    return it == Defaults.end() ? nullptr : &it->second;
}

namespace Shader_Sources {

const std::string& Vertex_Prelude() {
    static const std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
    return text;
}

// GLSL ES gives sampler2DShadow no default precision, so without the extra line the u_Shadow_Map
// declaration in Light_Visibility_Piece would not compile.
const std::string& Fragment_Prelude() {
    static const std::string text =
        "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2DShadow;\n";
    return text;
}

const std::string& Default_Vertex(e_Shader_Input input) {
    // The normal leaves here at whatever length the matrix gives it; Lit_Main normalizes it per
    // fragment, which interpolation would require anyway.
    static const std::string mesh = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_Uv;
uniform mat4 u_Model;
uniform mat3 u_Normal_Matrix;
uniform mat4 u_View_Projection;
uniform mat4 u_Shadow_Matrix;
out vec2 v_Uv;
out vec3 v_Normal;
out vec3 v_World_Position;
out vec4 v_Shadow_Position;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World_Position = world.xyz;
    v_Normal = u_Normal_Matrix * a_Normal;
    v_Uv = a_Uv;
    v_Shadow_Position = u_Shadow_Matrix * world;
    gl_Position = u_View_Projection * world;
}
)";
    // A mat4 attribute takes four locations, so i_Model fills 4 to 7 and i_Color has to start at
    // 8. Model and tint are attributes here, not uniforms, which lets many sprites share one draw
    // call.
    static const std::string sprite = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 4) in mat4 i_Model;
layout(location = 8) in vec4 i_Color;
uniform mat4 u_View_Projection;
out vec2 v_Uv;
out vec4 v_Color;
out vec3 v_World_Position;
void main() {
    vec4 world = i_Model * vec4(a_Position, 1.0);
    v_World_Position = world.xyz;
    v_Uv = a_Uv;
    v_Color = i_Color;
    gl_Position = u_View_Projection * world;
}
)";
    return input == e_Shader_Input::Mesh ? mesh : sprite;
}

// Same attribute locations and transform order as Default_Vertex, with everything but the position
// left out. Textures are not read, so transparent texels count as solid in the depth.
const std::string& Depth_Vertex(e_Shader_Input input) {
    static const std::string mesh = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View_Projection;
void main() { gl_Position = u_View_Projection * (u_Model * vec4(a_Position, 1.0)); }
)";
    static const std::string sprite = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 4) in mat4 i_Model;
uniform mat4 u_View_Projection;
void main() { gl_Position = u_View_Projection * (i_Model * vec4(a_Position, 1.0)); }
)";
    return input == e_Shader_Input::Mesh ? mesh : sprite;
}

// An empty main is enough: the rasterizer still writes the fragment's depth.
const std::string& Depth_Fragment() {
    static const std::string text = "void main() {}\n";
    return text;
}

namespace {

// Where "uniform float NAME;" starts and ends (any spacing), else npos.
std::pair<std::size_t, std::size_t> Find_Float_Uniform(const std::string& source, const std::string& name) {
    // Returns its argument unchanged when no whitespace is there; the callers compare the two to
    // insist on a gap between words.
    const auto space = [&source](std::size_t at) {
        while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at])))
            ++at;
        return at;
    };
    // Matches whole words only, so the name _Arc does not match _Arc2. The character after the
    // word is read only once the compare has succeeded and the text goes on.
    const auto word = [&source](std::size_t at, std::string_view text) {
        return source.compare(at, text.size(), text) == 0 &&
               (at + text.size() == source.size() ||
                !(std::isalnum(static_cast<unsigned char>(source[at + text.size()])) ||
                  source[at + text.size()] == '_'));
    };
    for (std::size_t at = source.find("uniform"); at != std::string::npos;
         at = source.find("uniform", at + 1)) {
        // Skips a hit that is the tail of a longer identifier, such as my_uniform.
        if (at > 0 && (std::isalnum(static_cast<unsigned char>(source[at - 1])) || source[at - 1] == '_'))
            continue;
        std::size_t next = space(at + 7);
        // A precision qualifier fails here: "uniform highp float X;" is not found. Arrays and
        // comma lists fail later, at the semicolon test.
        if (next == at + 7 || !word(next, "float")) continue;
        std::size_t after_type = next + 5;
        next = space(after_type);
        if (next == after_type || !word(next, name)) continue;
        next = space(next + name.size());
        // The end lies one past the semicolon, so a replacement must bring its own. "uniform float
        // _Gloss;" at the start of a source gives {0, 21}.
        if (next < source.size() && source[next] == ';') return {at, next + 1};
    }
    return {std::string::npos, std::string::npos};
}

} // namespace

bool Declares_Float_Uniform(const std::string& source, const std::string& name) {
    return Find_Float_Uniform(source, name).first != std::string::npos;
}

// Names and values pair up by index, and surplus entries of the longer list are ignored. A
// replaced name is no longer a uniform of the program, so setting it later has no effect.
std::string With_Constants(std::string source, const std::vector<std::string>& names,
                           const std::vector<float>& values) {
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        // Searched afresh in each round, because the previous replacement shifted the offsets.
        const auto [start, end] = Find_Float_Uniform(source, names[i]);
        if (start == std::string::npos) continue;
        // Nine significant digits give the float back exactly; a GLSL float literal needs its point.
        char number[32];
        std::snprintf(number, sizeof number, "%.9g", static_cast<double>(values[i]));
        std::string literal = number;
        // 48 prints as "48" and becomes "48.0"; 0.35f prints as "0.349999994" and 1e10f as
        // "1e+10", both already valid float literals.
        if (literal.find_first_of(".eEn") == std::string::npos) literal += ".0";
        source.replace(start, end - start, "const float " + names[i] + " = " + literal + ";");
    }
    return source;
}

// Needs no vertex buffer, just a draw of three vertices. IDs 0, 1 and 2 give corners (0,0), (2,0)
// and (0,2), hence positions (-1,-1), (3,-1) and (-1,3): one triangle that covers the whole
// viewport.
const std::string& Full_Viewport_Vertex() {
    static const std::string text = R"(
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
    return text;
}

// Positions run from 0 to u_Screen_Size, with y = 0 at the bottom of clip space as nothing is
// flipped. On a width of 800, x = 200 lands at -0.5.
const std::string& Canvas_Vertex() {
    static const std::string text = R"(
layout(location = 0) in vec2 a_Position;
layout(location = 2) in vec2 a_Uv;
layout(location = 3) in vec4 a_Color;
uniform vec2 u_Screen_Size;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_Screen_Size * 2.0 - 1.0, 0.0, 1.0);
}
)";
    return text;
}

const std::string& Canvas_Fragment() {
    static const std::string text = R"(
uniform sampler2D u_Texture;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Color; }
)";
    return text;
}

} // namespace Shader_Sources

namespace {

// Needs v_Shadow_Position from the mesh vertex shader, already mapped to 0..1 by u_Shadow_Matrix,
// as no remapping happens here. Points outside the map count as lit. The bias grows from one to
// three times as facing falls from 1 to 0. The weights sum to 3 per axis (f = 0.25 gives 1.75 +
// 1.25), hence the division by 9. Strength only serves as an early exit; the caller must blend by
// it.
const char* Light_Visibility_Piece = R"(
uniform sampler2DShadow u_Shadow_Map;
uniform float u_Shadow_Strength;
uniform float u_Shadow_Bias;
uniform vec2 u_Shadow_Texel;
in vec4 v_Shadow_Position;

// 1 lit, 0 fully shadowed; a 3x3 filter keeps the edge soft.
float Light_Visibility(float facing) {
    if (u_Shadow_Strength <= 0.0) return 1.0;
    vec3 p = v_Shadow_Position.xyz / v_Shadow_Position.w;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float depth = p.z - u_Shadow_Bias * (1.0 + 2.0 * (1.0 - facing));
    // The 3x3 filter of bilinear compares one step apart, in four taps: along each axis it weighs the
    // four points j-1..j+2 by (1-f, 1, 1, f), so one bilinear tap carries the first two (weight 2-f) and
    // another the last two (weight 1+f), at the points that split each pair in that ratio. The step is
    // a texel, exactly so; a finer step (a map smaller than the light's filter grid) reads between the
    // texels, bilinearly, and keeps the finer map's soft edge.
    vec2 x = p.xy / u_Shadow_Texel - 0.5;
    vec2 j = floor(x);
    vec2 f = x - j;
    vec2 wa = 2.0 - f;
    vec2 wb = 1.0 + f;
    vec2 a = (j - 0.5 + 1.0 / wa) * u_Shadow_Texel;
    vec2 b = (j + 1.5 + f / wb) * u_Shadow_Texel;
    float sum = wa.x * wa.y * texture(u_Shadow_Map, vec3(a.x, a.y, depth)) +
                wb.x * wa.y * texture(u_Shadow_Map, vec3(b.x, a.y, depth)) +
                wa.x * wb.y * texture(u_Shadow_Map, vec3(a.x, b.y, depth)) +
                wb.x * wb.y * texture(u_Shadow_Map, vec3(b.x, b.y, depth));
    return sum / 9.0;
}
)";

// Must follow Light_Visibility_Piece, which declares the function and u_Shadow_Strength. The light
// direction is the way the light travels, so it is negated. Wrapped diffuse is still about 0.31 at
// 90 degrees and reaches zero where the dot product is -0.45. With strength 0.6, a fully shadowed
// point keeps visibility 0.4; ambient light is never shadowed, and rim light is dimmed but not
// removed.
const char* Lit_Main = R"(
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
uniform float _Rim_Strength;
uniform float _Pastel;
uniform float _Gloss;
uniform float _Shininess;
uniform vec3 u_Light_Direction;
uniform vec3 u_Light_Color;
uniform vec3 u_Ambient_Color;
uniform vec3 u_Camera_Position;
in vec2 v_Uv;
in vec3 v_Normal;
in vec3 v_World_Position;
out vec4 o_Color;

void main() {
    vec4 base = _BaseColor * texture(_MainTex, v_Uv);
    vec3 albedo = mix(base.rgb, vec3(1.0), _Pastel);
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -normalize(u_Light_Direction);
    vec3 v = normalize(u_Camera_Position - v_World_Position);
    float facing = clamp(dot(n, l), 0.0, 1.0);
    // Wrapped diffuse: the terminator moves past 90 degrees, so forms turn gently into shade.
    float wrap = clamp((dot(n, l) + 0.45) / 1.45, 0.0, 1.0);
    float visibility = mix(1.0, Light_Visibility(facing), u_Shadow_Strength);
    vec3 light = u_Ambient_Color + u_Light_Color * wrap * visibility;
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * _Rim_Strength;
    // A glossy surface (chocolate, a cherry) catches the light in a highlight; none by default.
    float sheen = _Gloss > 0.0
        ? pow(clamp(dot(n, normalize(l + v)), 0.0, 1.0), _Shininess) * _Gloss * visibility : 0.0;
    vec3 color = albedo * light + (rim + sheen) * mix(u_Light_Color, vec3(1.0), 0.5) * (0.6 + 0.4 * visibility);
    o_Color = vec4(color, base.a);
}
)";

const char* Unlit_Fragment = R"(
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
in vec2 v_Uv;
out vec4 o_Color;
void main() { o_Color = _BaseColor * texture(_MainTex, v_Uv); }
)";

const char* Sprite_Fragment = R"(
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() { o_Color = texture(_MainTex, v_Uv) * v_Color * _BaseColor; }
)";

// Swapping the atan arguments measures from +y instead of +x. The right edge's middle has p = (1,
// 0), so 90 degrees; the left one gives -90, wrapped to 270. With _Arc2 at 90 only the top right
// quarter remains.
const char* Sprite_Arc_Fragment = R"(
uniform vec4 _BaseColor;
uniform sampler2D _MainTex;
uniform float _Arc2;
in vec2 v_Uv;
in vec4 v_Color;
out vec4 o_Color;
void main() {
    vec2 p = v_Uv * 2.0 - 1.0;
    float angle = degrees(atan(p.x, p.y)); // clockwise from the top
    if (angle < 0.0) angle += 360.0;
    if (angle >= _Arc2) discard;
    o_Color = texture(_MainTex, v_Uv) * v_Color * _BaseColor;
}
)";

std::shared_ptr<Shader> Make(const char* name, e_Shader_Input input, const std::string& fragment,
                             std::initializer_list<std::pair<const char*, Material_Value>> defaults) {
    auto shader = std::make_shared<Shader>(name, input, "", fragment);
    for (const auto& [key, value] : defaults)
        shader->Defaults.emplace(key, value);
    return shader;
}

} // namespace

std::shared_ptr<Shader> Find_Builtin_Shader(std::string_view name) {
    // Built once, on the first call; later calls share the same Shader objects, so a change to
    // one's Defaults reaches every holder. The string_view keys are literals and stay valid. Lit's
    // piece is wrapped in std::string because two char pointers cannot be added.
    static const std::unordered_map<std::string_view, std::shared_ptr<Shader>> shaders = {
        {"Lit", Make("Lit", e_Shader_Input::Mesh, std::string(Light_Visibility_Piece) + Lit_Main,
                     {{"_BaseColor", Color(1.0f)},
                      {"_Rim_Strength", 0.35f},
                      {"_Pastel", 0.15f},
                      {"_Gloss", 0.0f},
                      {"_Shininess", 48.0f}})},
        {"Unlit", Make("Unlit", e_Shader_Input::Mesh, Unlit_Fragment, {{"_BaseColor", Color(1.0f)}})},
        {"Sprite", Make("Sprite", e_Shader_Input::Sprite, Sprite_Fragment, {{"_BaseColor", Color(1.0f)}})},
        {"Sprite_Arc", Make("Sprite_Arc", e_Shader_Input::Sprite, Sprite_Arc_Fragment,
                            {{"_BaseColor", Color(1.0f)}, {"_Arc2", 360.0f}})},
    };
    auto it = shaders.find(name);
    return it == shaders.end() ? nullptr : it->second;
}

// Gives other shader sources the same shadow filter that Lit uses. The match is exact, an unknown
// name gives null, and the string lives until the program exits.
const std::string* Find_Builtin_Shader_Piece(std::string_view name) {
    static const std::unordered_map<std::string_view, std::string> pieces = {
        {"Light_Visibility", Light_Visibility_Piece},
    };
    auto it = pieces.find(name);
    return it == pieces.end() ? nullptr : &it->second;
}

} // namespace Engine
