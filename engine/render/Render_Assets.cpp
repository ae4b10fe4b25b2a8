/*
 * Turns content definitions into render assets: meshes, materials, render targets, sprites,
 * shaders and textures. Register_Render_Asset_Kinds hands the library one factory per kind; each
 * wraps its definition in a Reader, refuses keys it does not know, reads the rest over defaults
 * and returns null with an error at the first fault. Lengths out of range are errors, while most
 * counts are clamped with a note. Materials and shader defaults find other assets by name through
 * the definition, and shaders and textures read files below the library's root.
 */
#include "engine/render/Render_Assets.h"

#include "engine/content/Content_Library.h"
#include "engine/content/Content_Value.h"
#include "engine/core/Node.h"
#include "engine/render/Asset_Reader.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/Render_State_Reader.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Shader.h"
#include "engine/render/Shader_Sources.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <initializer_list>
#include <sstream>
#include <string_view>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace Engine {

namespace {

using Render_Detail::Read_Render_State;
using Render_Detail::Reader;

// A path from content stays inside the content root: relative, without "..".
bool Read_Content_File(const std::filesystem::path& root, const std::string& relative, std::string& text,
                       std::string& error) {
    // Normalising first lets "a/../b.png" through as "b.png", while "a/../../b.png" becomes
    // "../b.png" and is refused by its first part. The root name test catches a Windows path such
    // as "C:b.png", which has a drive but is not absolute.
    const std::filesystem::path path = std::filesystem::path(relative).lexically_normal();
    if (relative.empty() || path.is_absolute() || path.has_root_name() ||
        (!path.empty() && *path.begin() == "..")) {
        error = "\"" + relative + "\" is not a path inside the content folder";
        return false;
    }
    // Binary mode keeps the bytes as they are on disk, which PNG data needs; shader text comes
    // through here too.
    std::ifstream file(root / path, std::ios::binary);
    if (!file) {
        error = "cannot read \"" + relative + "\"";
        return false;
    }
    std::ostringstream buffer;
    // An empty file still counts as read and gives an empty text, so callers that need content
    // have to check for it.
    buffer << file.rdbuf();
    text = buffer.str();
    return true;
}

// Sizes of procedural shapes, in scene units: a level is a few units across, so anything beyond this is a
// typing slip that would swamp the view and the shadow map.
constexpr float Min_Extent = 0.0001f, Max_Extent = 1000.0f;

// Counts past their range are drawn at the nearest bound, and the log says so.
int Clamp_Said(std::string_view key, int value, int min, int max) {
    // With a range of 3 to 512, 1000 becomes 512 and is noted, and 32 passes silently. This never
    // fails the asset.
    const int clamped = std::clamp(value, min, max);
    if (clamped != value)
        Content_Note("\"" + std::string(key) + "\": " + std::to_string(value) + " clamped to " +
                     std::to_string(clamped));
    return clamped;
}

// Checks count floats lying next to each other in memory. The comparison is written as "not
// inside" so that a NaN, which compares false with everything, is refused as well.
bool Extents_In_Range(Reader& in, std::string_view key, const float* values, int count, float min) {
    for (int i = 0; i < count; ++i)
        if (!(values[i] >= min && values[i] <= Max_Extent))
            return in.Fail(key, Field_Detail::Range_Error(min, Max_Extent));
    return true;
}

// The keys only one kind of shape takes; the others' keys are refused on it.
const std::initializer_list<std::string_view> Solid_Keys = {
    "size",     "radius", "height", "major_radius", "minor_radius",
    "segments", "rings",  "sides",  "subdivisions", "inner_radius"};
// Some keys stand in more than one list, such as "segments" and "crease_angle". A new key has to
// be added to the list of each shape that reads it, or Make_Mesh refuses it before the shape is
// built.
const std::initializer_list<std::string_view> Lathe_Keys = {
    "profile",      "closed",     "segments",    "subdivisions", "thickness",
    "crease_angle", "wave_count", "wave_height", "wave_from",    "inside"};
const std::initializer_list<std::string_view> Extrusion_Keys = {"outline", "depth", "bevel", "bevel_segments",
                                                                "crease_angle"};

// Looks through all three lists for a key that is present but not in own, so a shared key passes
// for each shape that lists it. A key in none of the lists goes unseen here; Make_Mesh has to
// reject those beforehand.
bool Only_Keys_Of(Reader& in, std::string_view shape, std::initializer_list<std::string_view> own) {
    for (const auto& keys : {Solid_Keys, Lathe_Keys, Extrusion_Keys})
        for (std::string_view key : keys)
            if (in.Has(key) && std::find(own.begin(), own.end(), key) == own.end())
                return in.Fail(key, "not a key of a " + std::string(shape));
    return true;
}

// Points of a profile or outline: finite, and within the extent of any shape.
bool Points_In_Range(Reader& in, std::string_view key, const std::vector<glm::vec2>& points) {
    // Negated like the extent check, so a NaN coordinate fails too. The index in the message
    // counts from 0.
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!(std::abs(points[i].x) <= Max_Extent && std::abs(points[i].y) <= Max_Extent))
            return in.Fail(key, "point " + std::to_string(i) + ": " +
                                    Field_Detail::Range_Error(-Max_Extent, Max_Extent));
    return true;
}

// A fault message "key: why" from the shape's own check, as one error naming the key.
bool Shape_Fault(Reader& in, const std::string& fault) {
    // "profile: too short" is split into the key "profile" and the reason "too short". A fault
    // text must contain a colon and a space, since the split relies on finding them.
    if (fault.empty()) return true;
    const std::size_t colon = fault.find(": ");
    return in.Fail(fault.substr(0, colon), fault.substr(colon + 2));
}

// Keys that are absent leave the defaults of Lathe_Shape in place. The counts are not clamped here
// as they are for the solids; Lathe_Fault decides whether they can be built.
std::shared_ptr<Mesh> Make_Lathe(Reader& in) {
    Procedural_Mesh::Lathe_Shape shape;
    if (!Only_Keys_Of(in, "lathe", Lathe_Keys) || !in.Read("profile", shape.Profile) ||
        !in.Read("closed", shape.Closed) || !in.Read("segments", shape.Segments) ||
        !in.Read("subdivisions", shape.Subdivisions) || !in.Read("thickness", shape.Thickness) ||
        !in.Read("crease_angle", shape.Crease_Angle) || !in.Read("wave_count", shape.Wave_Count) ||
        !in.Read("wave_height", shape.Wave_Height) || !in.Read("wave_from", shape.Wave_From) ||
        !in.Read("inside", shape.Inside))
        return nullptr;
    // Read succeeds on an absent key, so a missing profile has to be caught separately to get a
    // message that shows the expected form.
    if (!in.Has("profile")) {
        in.Fail("profile", "a lathe needs a profile: [[radius, height], ...]");
        return nullptr;
    }
    // The points are bounded before the shape's own check sees them, and both must pass before
    // Lathe is called, because it expects a checked shape.
    if (!Points_In_Range(in, "profile", shape.Profile) ||
        !Shape_Fault(in, Procedural_Mesh::Lathe_Fault(shape)))
        return nullptr;
    return Procedural_Mesh::Lathe(shape);
}

// Follows the same steps as Make_Lathe: keys, values, the required points, their range, then the
// shape's own check. Bevel stays 0 unless given, which leaves the edges square.
std::shared_ptr<Mesh> Make_Extrusion(Reader& in) {
    Procedural_Mesh::Extrusion_Shape shape;
    if (!Only_Keys_Of(in, "extrusion", Extrusion_Keys) || !in.Read("outline", shape.Outline) ||
        !in.Read("depth", shape.Depth) || !in.Read("bevel", shape.Bevel) ||
        !in.Read("bevel_segments", shape.Bevel_Segments) || !in.Read("crease_angle", shape.Crease_Angle))
        return nullptr;
    if (!in.Has("outline")) {
        in.Fail("outline", "an extrusion needs an outline: [[x, z], ...]");
        return nullptr;
    }
    if (!Points_In_Range(in, "outline", shape.Outline) ||
        !Shape_Fault(in, Procedural_Mesh::Extrusion_Fault(shape)))
        return nullptr;
    return Procedural_Mesh::Extrusion(shape);
}

// Lathe and extrusion branch off first because they have key lists of their own; the other shapes
// share one list and one set of defaults. An unknown name is only reported at the very end, so a
// bad value is named before a bad shape.
std::shared_ptr<Mesh> Make_Shape(Reader& in) {
    std::string shape;
    if (!in.Read("shape", shape)) return nullptr;
    if (shape == "lathe") return Make_Lathe(in);
    if (shape == "extrusion") return Make_Extrusion(in);
    if (!Only_Keys_Of(in, shape, Solid_Keys)) return nullptr;
    float radius = 0.5f, height = 1.0f, major = 0.5f, minor = 0.2f, inner = 0.0f;
    int segments = 32, rings = 16, sides = 16, subdivisions = 1;
    glm::vec3 size3{1.0f};
    if (!in.Read("radius", radius) || !in.Read("height", height) || !in.Read("major_radius", major) ||
        !in.Read("minor_radius", minor) || !in.Read("segments", segments) || !in.Read("rings", rings) ||
        !in.Read("sides", sides) || !in.Read("subdivisions", subdivisions) || !in.Read("inner_radius", inner))
        return nullptr;
    // A negative or zero radius turns the shape inside out or to nothing.
    if (!Extents_In_Range(in, "radius", &radius, 1, Min_Extent) ||
        !Extents_In_Range(in, "height", &height, 1, Min_Extent) ||
        !Extents_In_Range(in, "major_radius", &major, 1, Min_Extent) ||
        !Extents_In_Range(in, "minor_radius", &minor, 1, Min_Extent))
        return nullptr;
    // Only a disc has a hole, smaller than the disc: a larger one would turn the ring over.
    if (in.Has("inner_radius") && shape != "disc") {
        in.Fail("inner_radius", "not a key of a " + shape);
        return nullptr;
    }
    // An absent key leaves inner at 0, which always passes because the radius is at least
    // Min_Extent by now. An inner radius equal to the radius is refused, as the ring would have no
    // width.
    if (!(inner >= 0.0f && inner < radius)) {
        in.Fail("inner_radius", "must be at least 0 and less than the radius");
        return nullptr;
    }
    // The lower bounds keep the shapes solid: three points are the fewest that enclose an area, so
    // a count of 2 around an axis would fold flat. The upper bounds limit the vertex count.
    segments = Clamp_Said("segments", segments, 3, 512);
    rings = Clamp_Said("rings", rings, 2, 256);
    sides = Clamp_Said("sides", sides, 3, 256);
    subdivisions = Clamp_Said("subdivisions", subdivisions, 1, 256);
    // The "size" key holds two numbers for a plane and three for a box, so it is decoded by hand
    // with the codec that fits instead of through Read.
    if (shape == "box" || shape == "plane") {
        if (auto member = in.Definition.Member("size")) {
            std::string why;
            glm::vec2 size2;
            // Only the codec of the chosen branch runs, and its reason ends up in why for the
            // message below.
            if (shape == "plane" ? !Field_Codec<glm::vec2>::Read(*member, size2, why)
                                 : !Field_Codec<glm::vec3>::Read(*member, size3, why)) {
                in.Fail("size", why);
                return nullptr;
            }
            // A plane of [4, 2] becomes (4, 2, 0), so that both shapes share one range check. It
            // looks at two components for a plane and three for a box, starting at size3.x; only x
            // and y reach Plane.
            if (shape == "plane") size3 = glm::vec3(size2, 0.0f);
            // A flat side is allowed (a box of no depth); a negative or huge one is not.
            if (!Extents_In_Range(in, "size", &size3.x, shape == "plane" ? 2 : 3, 0.0f)) return nullptr;
        } else if (shape == "plane") {
            size3 = glm::vec3(1.0f);
        }
    }
    if (shape == "box") return Procedural_Mesh::Box(size3);
    if (shape == "sphere") return Procedural_Mesh::Sphere(radius, segments, rings);
    if (shape == "cylinder") return Procedural_Mesh::Cylinder(radius, height, segments);
    if (shape == "cone") return Procedural_Mesh::Cone(radius, height, segments);
    if (shape == "torus") return Procedural_Mesh::Torus(major, minor, segments, sides);
    if (shape == "disc") return Procedural_Mesh::Disc(radius, segments, inner);
    if (shape == "capsule") return Procedural_Mesh::Capsule(radius, height, segments, rings > 16 ? 8 : rings);
    if (shape == "plane") return Procedural_Mesh::Plane({size3.x, size3.y}, subdivisions);
    if (shape == "quad") return Procedural_Mesh::Quad();
    // Reached only when no name above matched, including when "shape" is absent and the string is
    // still empty.
    in.Fail("shape",
            "expected one of: box sphere cylinder cone torus disc capsule plane quad lathe extrusion");
    return nullptr;
}

// A definition is either a single shape or a list of "parts", each a shape with its own placement,
// appended into one mesh.
std::shared_ptr<Asset> Make_Mesh(const Field_Source& definition, std::string& error) {
    Reader in(definition, error);
    auto parts = definition.Member("parts");
    if (!parts) {
        // This accepts the keys of every shape together; Only_Keys_Of narrows them down once the
        // shape's name is known.
        if (!in.Only_Any_Of({{"shape"}, Solid_Keys, Lathe_Keys, Extrusion_Keys})) return nullptr;
        return Make_Shape(in);
    }
    // Beside "parts" no other key is allowed, so a shape or size cannot be given for the whole
    // list.
    if (!in.Only({"parts"})) return nullptr;
    if (!parts->Is_Array() || parts->Size() == 0) {
        in.Fail("parts", "expected a non-empty array of shapes");
        return nullptr;
    }
    auto mesh = std::make_shared<Mesh>();
    for (std::size_t i = 0; i < parts->Size(); ++i) {
        auto part = parts->At(i);
        // Each part gets a Reader and an error text of its own, so that a fault can be reported
        // with the part's index in front.
        std::string part_error;
        Reader part_in(*part, part_error);
        glm::vec3 position{0.0f}, scale{1.0f};
        // The glm constructor takes w first, so this is the identity rotation.
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::shared_ptr<Mesh> shape;
        bool merge = false;
        // A part may be mirrored (a negative scale), not blown up or moved beyond the extent of any shape.
        if (part_in.Only_Any_Of({{"shape", "position", "rotation", "scale", "merge"},
                                 Solid_Keys,
                                 Lathe_Keys,
                                 Extrusion_Keys}) &&
            part_in.Read("position", position) && part_in.Read("rotation", rotation) &&
            part_in.Read("scale", scale) && part_in.Read("merge", merge)) {
            // The sign is dropped for the check alone: a scale of -2 is tested as 2 and still
            // mirrors in the transform. A scale of 0 on an axis passes and flattens the part.
            const float sizes[3] = {std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)};
            const float offsets[3] = {std::abs(position.x), std::abs(position.y), std::abs(position.z)};
            if (Extents_In_Range(part_in, "scale", sizes, 3, 0.0f) &&
                Extents_In_Range(part_in, "position", offsets, 3, 0.0f))
                shape = Make_Shape(part_in);
        }
        // Every failure above leaves shape null, whether in the keys, the placement or the shape
        // itself, so one test covers them all. Parts already appended are dropped along with the
        // mesh.
        if (!shape) {
            error = "\"parts\"[" + std::to_string(i) + "]: " + part_error;
            return nullptr;
        }
        // Applied right to left: scale, then rotate, then move. With scale 2, a quarter turn about
        // y and position (0, 1, 0), the point (1, 0, 0) goes to (2, 0, 0), then (0, 0, -2), then
        // (0, 1, -2).
        const glm::mat4 transform = glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation) *
                                    glm::scale(glm::mat4(1.0f), scale);
        // The first part has no submesh before it to join, so its "merge" has no effect. Parts A,
        // B with merge, and C give two submeshes: A with B, and C.
        if (merge && i > 0)
            mesh->Append_To_Last_Submesh(*shape, transform);
        else
            mesh->Append_Submesh(*shape, transform);
    }
    return mesh;
}

// A property value: number (float), {"int": n}, colour, or the name of a texture, target or sprite.
bool Read_Property(const Field_Source& source, Material_Value& out, std::string& error) {
    // Plain numbers are tried first and always become floats, so 3 is stored as 3.0. An integer
    // uniform needs the object form, because the type held in Material_Value follows from how the
    // value is written.
    double number;
    if (source.Read_Number(number)) {
        out = static_cast<float>(number);
        return true;
    }
    if (source.Is_Object()) {
        auto integer = source.Member("int");
        int value = 0;
        // An object with any other member beside "int" is refused, and the codec's own message is
        // replaced by the expected form.
        if (!integer || source.Size() != 1 || !Field_Codec<int>::Read(*integer, value, error)) {
            error = "expected {\"int\": integer}";
            return false;
        }
        out = value;
        return true;
    }
    std::string text;
    // An array or a string starting with '#' is a colour, so an asset whose name starts with '#'
    // cannot be reached from a property. An array leaves text empty.
    if (source.Is_Array() || (source.Read_String(text) && !text.empty() && text[0] == '#')) {
        Color color;
        if (!Field_Codec<Color>::Read(source, color, error)) return false;
        out = color;
        return true;
    }
    // Only a non-empty string that is not a colour gets here; other values, and the empty string,
    // fall through to the last error.
    if (!text.empty()) {
        std::shared_ptr<Asset> asset = source.Resolve_Asset(text);
        // The casts run in turn and all fail on a null asset, so the last branch handles both a
        // missing asset and one of the wrong type, and tells them apart in its message. A sprite
        // is stored as its texture, not as the sprite.
        if (auto texture = std::dynamic_pointer_cast<Texture>(asset))
            out = texture;
        else if (auto target = std::dynamic_pointer_cast<Render_Target>(asset))
            out = target;
        else if (auto sprite = std::dynamic_pointer_cast<Sprite>(asset))
            out = sprite->Get_Texture();
        else {
            error = asset ? "asset \"" + text + "\" is not a texture, render target or sprite"
                          : "no asset \"" + text + "\"";
            return false;
        }
        return true;
    }
    error = "expected a number, a colour, {\"int\": n} or an asset name";
    return false;
}

// An absent key counts as success with nothing set. Values go to set one at a time, so those
// before a faulty one have already been handed over; both callers then return null and drop the
// object being filled.
bool Read_Properties(Reader& in, std::string_view key,
                     const std::function<void(const std::string&, Material_Value)>& set) {
    auto member = in.Definition.Member(key);
    if (!member) return true;
    if (!member->Is_Object()) return in.Fail(key, "expected an object of properties");
    for (const std::string& name : member->Member_Names()) {
        Material_Value value;
        std::string why;
        // The key passed to Fail closes and reopens the quotes, so that the message names both the
        // group and the property inside it.
        if (!Read_Property(*member->Member(name), value, why))
            return in.Fail(std::string(key) + "\": \"" + name, why);
        set(name, std::move(value));
    }
    return true;
}

// The shader comes before the render state, because the state's defaults depend on the shader's
// input.
std::shared_ptr<Asset> Make_Material(const Field_Source& definition, std::string& error) {
    Reader in(definition, error);
    if (!in.Only({"shader", "blend", "cull", "color_write", "depth_test", "depth_write", "stencil",
                  "render_queue", "properties"}))
        return nullptr;
    std::string shader_name = "Lit";
    if (!in.Read("shader", shader_name)) return nullptr;
    // Built-in names win: a shader asset with the same name as a built-in one is never looked up.
    std::shared_ptr<Shader> shader = Find_Builtin_Shader(shader_name);
    if (!shader) {
        shader = std::dynamic_pointer_cast<Shader>(definition.Resolve_Asset(shader_name));
        if (!shader) {
            in.Fail("shader", "no built-in shader or shader asset \"" + shader_name + "\"");
            return nullptr;
        }
    }
    auto material = std::make_shared<Material>(shader);
    // Sprite shaders blend and see both faces unless told otherwise.
    Render_State state = shader->Input == e_Shader_Input::Sprite ? Sprite_Render_State() : Render_State{};
    int queue = 0;
    // The keys present are laid over the state chosen above, so a sprite material that sets only
    // "cull" keeps its blending.
    if (!Read_Render_State(in, state) || !in.Read("render_queue", queue)) return nullptr;
    material->Set_State(state);
    material->Set_Render_Queue(queue);
    if (!Read_Properties(in, "properties", [&](const std::string& name, Material_Value value) {
            material->Set(name, std::move(value));
        }))
        return nullptr;
    return material;
}

// The size may come as "width" and "height" or as "size". When both are given "size" wins: width
// 512 with size [64, 32] makes a 64 by 32 target.
std::shared_ptr<Asset> Make_Render_Target(const Field_Source& definition, std::string& error) {
    Reader in(definition, error);
    if (!in.Only({"size", "width", "height", "filter", "stencil"})) return nullptr;
    glm::vec2 size{256.0f, 256.0f};
    int width = 256, height = 256;
    if (!in.Read("width", width) || !in.Read("height", height)) return nullptr;
    size = {static_cast<float>(width), static_cast<float>(height)};
    if (!in.Read("size", size)) return nullptr;
    // Nothing is rounded or clamped here: 0, 4097 and 100.5 are all errors. A NaN slips past the
    // range tests but differs from its own floor, so it is refused too. The message names "size"
    // even when "width" was at fault.
    if (size.x < 1.0f || size.y < 1.0f || size.x > 4096.0f || size.y > 4096.0f ||
        size.x != std::floor(size.x) || size.y != std::floor(size.y)) {
        in.Fail("size", "expected whole sizes from 1 to 4096");
        return nullptr;
    }
    auto target = std::make_shared<Render_Target>(static_cast<int>(size.x), static_cast<int>(size.y));
    bool linear = true;
    if (!in.Enum("filter", linear, {{"linear", true}, {"nearest", false}})) return nullptr;
    target->Linear_Filter = linear;
    if (!in.Read("stencil", target->Stencil)) return nullptr;
    return target;
}

// "size": a number (square) or [width, height].
bool Read_Sprite_Size(Reader& in, glm::vec2& out) {
    // An absent size keeps what the caller put in out. A single number fills both sides, so 2
    // means [2, 2].
    auto size = in.Definition.Member("size");
    if (!size) return true;
    double side;
    std::string why;
    if (size->Read_Number(side))
        out = glm::vec2(static_cast<float>(side));
    else if (!Field_Codec<glm::vec2>::Read(*size, out, why))
        return in.Fail("size", "expected a number or [width, height]");
    return true;
}

bool Read_Sprite_Shape(Reader& in, e_Sprite_Shape& out, bool pattern_allowed) {
    if (!in.Enum("shape", out,
                 {{"square", e_Sprite_Shape::Square},
                  {"disc", e_Sprite_Shape::Disc},
                  {"ring", e_Sprite_Shape::Ring},
                  {"star", e_Sprite_Shape::Star},
                  {"heart", e_Sprite_Shape::Heart},
                  {"text", e_Sprite_Shape::Text},
                  {"pattern", e_Sprite_Shape::Pattern}}))
        return false;
    // Parts are read with pattern_allowed false, which keeps patterns one level deep.
    if (!pattern_allowed && out == e_Sprite_Shape::Pattern)
        return in.Fail("shape", "a pattern's part cannot be a pattern");
    return true;
}

// Unlike a mesh's parts, these may be absent or an empty array. Each part is added only once all
// its keys have been read.
bool Read_Sprite_Parts(Reader& in, std::vector<Sprite_Part>& out) {
    auto parts = in.Definition.Member("parts");
    if (!parts) return true;
    if (!parts->Is_Array()) return in.Fail("parts", "expected an array of shapes");
    for (std::size_t i = 0; i < parts->Size(); ++i) {
        auto source = parts->At(i);
        std::string part_error;
        Reader part_in(*source, part_error);
        Sprite_Part part;
        if (!part_in.Only({"shape", "position", "size", "rotation", "ring_width", "star_points", "star_inner",
                           "text", "stroke"}) ||
            !Read_Sprite_Shape(part_in, part.Shape, false) || !part_in.Read("position", part.Position) ||
            !Read_Sprite_Size(part_in, part.Size) || !part_in.Read("rotation", part.Rotation) ||
            !part_in.Read("ring_width", part.Ring_Width) || !part_in.Read("star_points", part.Star_Points) ||
            !part_in.Read("star_inner", part.Star_Inner) || !part_in.Read("text", part.Text) ||
            !part_in.Read("stroke", part.Stroke)) {
            // Written straight to in.Error instead of through Fail, because the message already
            // starts with the key and the part's index.
            in.Error = "\"parts\"[" + std::to_string(i) + "]: " + part_error;
            return false;
        }
        out.push_back(std::move(part));
    }
    return true;
}

std::shared_ptr<Asset> Make_Sprite(const Field_Source& definition, std::string& error) {
    Reader in(definition, error);
    if (!in.Only({"shape", "resolution", "softness", "ring_width", "star_points", "star_inner", "size",
                  "image", "text", "stroke", "parts"}))
        return nullptr;
    auto sprite = std::make_shared<Sprite>();
    if (!Read_Sprite_Shape(in, sprite->Shape, true) || !in.Read("resolution", sprite->Resolution) ||
        !in.Read("softness", sprite->Softness) || !in.Read("ring_width", sprite->Ring_Width) ||
        !in.Read("star_points", sprite->Star_Points) || !in.Read("star_inner", sprite->Star_Inner) ||
        !in.Read("image", sprite->Image) || !in.Read("text", sprite->Text) ||
        !in.Read("stroke", sprite->Stroke) || !Read_Sprite_Size(in, sprite->Size) ||
        !Read_Sprite_Parts(in, sprite->Parts))
        return nullptr;
    // Resolution is brought into 1 to 2048 instead of failing the asset, so a slip still gives a
    // usable sprite.
    sprite->Resolution = Clamp_Said("resolution", sprite->Resolution, 1, 2048);
    return sprite;
}

// A stage's source from one file or a list of files joined in order (shared functions first), in place
// of an inline source.
bool Read_Stage_Files(const std::filesystem::path& root, Reader& in, std::string_view key,
                      std::string& source) {
    // Without this key the inline source read earlier stays as it is.
    if (!in.Has(key)) return true;
    std::vector<std::string> files;
    std::string one;
    if (in.Definition.Member(key)->Is_Array()) {
        if (!in.Read(key, files)) return false;
        if (files.empty()) return in.Fail(key, "expected a file or a list of files");
    } else {
        if (!in.Read(key, one)) return false;
        files.push_back(one);
    }
    // From here on the files replace the inline source; every file is appended to an empty string.
    source.clear();
    constexpr std::string_view Engine_Piece = "engine:";
    for (const std::string& file : files) {
        std::string text, why;
        // A name starting with "engine:" picks a built-in piece by what follows the prefix and
        // never touches the disk. Such pieces can be mixed with content files in one list.
        if (file.starts_with(Engine_Piece)) {
            const std::string* piece =
                Find_Builtin_Shader_Piece(std::string_view(file).substr(Engine_Piece.size()));
            if (!piece) return in.Fail(key, "no engine piece \"" + file.substr(Engine_Piece.size()) + "\"");
            text = *piece;
        } else if (!Read_Content_File(root, file, text, why)) {
            return in.Fail(key, why);
        }
        source += text;
        // A file without a final newline would run into the next one: a closing line comment would
        // swallow the next file's first line, and a preprocessor line would no longer start its
        // own line.
        if (!source.empty() && source.back() != '\n') source += '\n';
    }
    return true;
}

// The inline sources are read before the file lists, because Read_Stage_Files overwrites them when
// its key is present.
std::shared_ptr<Asset> Make_Shader(const std::filesystem::path& root, const Field_Source& definition,
                                   std::string& error) {
    Reader in(definition, error);
    if (!in.Only(
            {"input", "vertex", "fragment", "vertex_source", "fragment_source", "defaults", "constants"}))
        return nullptr;
    auto shader = std::make_shared<Shader>();
    if (!in.Enum("input", shader->Input,
                 {{"mesh", e_Shader_Input::Mesh}, {"sprite", e_Shader_Input::Sprite}}) ||
        !in.Read("vertex_source", shader->Vertex_Source) ||
        !in.Read("fragment_source", shader->Fragment_Source) ||
        !Read_Stage_Files(root, in, "vertex", shader->Vertex_Source) ||
        !Read_Stage_Files(root, in, "fragment", shader->Fragment_Source))
        return nullptr;
    // Tested after both ways of giving the stage, so an empty file fails here as well. The vertex
    // stage may be left out. The comma drops the result of Fail and returns null.
    if (shader->Fragment_Source.empty())
        return in.Fail("fragment", "a shader needs a fragment stage"), nullptr;
    if (!Read_Properties(in, "defaults", [&](const std::string& name, Material_Value value) {
            shader->Defaults[name] = std::move(value);
        }))
        return nullptr;
    if (!in.Read("constants", shader->Constants)) return nullptr;
    for (const std::string& name : shader->Constants) {
        // Constants are checked against the source that will be used: with no vertex stage given,
        // that is the default one for this kind of input.
        const std::string& vertex = shader->Vertex_Source.empty()
                                        ? Shader_Sources::Default_Vertex(shader->Input)
                                        : shader->Vertex_Source;
        // A declaration in either stage is enough. A misspelt name thus fails at load instead of
        // having no effect later.
        if (!Shader_Sources::Declares_Float_Uniform(shader->Fragment_Source, name) &&
            !Shader_Sources::Declares_Float_Uniform(vertex, name))
            return in.Fail("constants", "\"" + name + "\" is not declared \"uniform float " + name + ";\""),
                   nullptr;
    }
    return shader;
}

// A texture comes from a PNG file or is filled with one colour. When "file" is given, "color" and
// "size" are allowed but not read.
std::shared_ptr<Asset> Make_Texture(const std::filesystem::path& root, const Field_Source& definition,
                                    std::string& error) {
    Reader in(definition, error);
    if (!in.Only({"file", "color", "size", "filter", "wrap"})) return nullptr;
    auto texture = std::make_shared<Texture>();
    std::string file;
    if (!in.Read("file", file)) return nullptr;
    if (!file.empty()) {
        std::string bytes, why;
        if (!Read_Content_File(root, file, bytes, why)) return in.Fail("file", why), nullptr;
        int width = 0, height = 0, channels = 0;
        // The final 4 makes stb_image return four bytes a pixel whatever the file holds; channels
        // receives the file's own count and is not used.
        unsigned char* pixels =
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                  static_cast<int>(bytes.size()), &width, &height, &channels, 4);
        if (!pixels) return in.Fail("file", "\"" + file + "\" is not a readable PNG"), nullptr;
        // stb_image puts the top row first, hence the row order. The pixels are freed on the next
        // line, so Set_Pixels must not keep the pointer.
        texture->Set_Pixels(width, height, pixels, e_Row_Order::Top_Down);
        stbi_image_free(pixels);
    } else {
        Color color{1.0f};
        glm::vec2 size{1.0f, 1.0f};
        if (!in.Read("color", color) || !in.Read("size", size)) return nullptr;
        // Clamped as a float first: a huge size must not reach the cast to int.
        const auto whole = [](float value) {
            // 5000 becomes 4096 and 0.5 becomes 1, both with a note. A fraction inside the range
            // is cut off silently by the cast, so 300.7 gives 300.
            const float clamped = std::clamp(value, 1.0f, 4096.0f);
            if (clamped != value)
                Content_Note("\"size\": " + Field_Detail::Number_Text(value) + " clamped to " +
                             Field_Detail::Number_Text(clamped));
            return static_cast<int>(clamped);
        };
        const int w = whole(size.x), h = whole(size.y);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
        // Bytes run red, green, blue, alpha, so i % 4 picks the channel: byte 6 is the second
        // pixel's blue. A channel of 0.5 gives 127.5, which lround takes to 128; values outside 0
        // to 1 are clamped first so they fit a byte.
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = static_cast<std::uint8_t>(
                std::lround(std::clamp(color[static_cast<int>(i % 4)], 0.0f, 1.0f) * 255.0f));
        texture->Set_Pixels(w, h, pixels.data());
    }
    if (!in.Enum("filter", texture->Filter,
                 {{"linear", e_Texture_Filter::Linear}, {"nearest", e_Texture_Filter::Nearest}}) ||
        !in.Enum("wrap", texture->Wrap,
                 {{"clamp", e_Texture_Wrap::Clamp}, {"repeat", e_Texture_Wrap::Repeat}}))
        return nullptr;
    return texture;
}

} // namespace

// The root is read once and copied into the two lambdas that need it, so they stay valid after
// this function returns. The other four factories open no files and are registered directly.
void Register_Render_Asset_Kinds(Content_Library& library) {
    const std::filesystem::path root = library.Get_Root();
    library.Register_Asset_Kind("mesh", Make_Mesh);
    library.Register_Asset_Kind("material", Make_Material);
    library.Register_Asset_Kind("render_target", Make_Render_Target);
    library.Register_Asset_Kind("sprite", Make_Sprite);
    library.Register_Asset_Kind(
        "shader", [root](const Field_Source& d, std::string& e) { return Make_Shader(root, d, e); });
    library.Register_Asset_Kind(
        "texture", [root](const Field_Source& d, std::string& e) { return Make_Texture(root, d, e); });
}

} // namespace Engine
