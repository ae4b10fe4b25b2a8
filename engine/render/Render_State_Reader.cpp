/*
 * Turns the drawing-state keys of a material definition into a Render_State. Each helper handles
 * one kind of value, writes into the field it is given and returns false once an error is put in
 * the reader, so the calls chain with && and stop at the first bad key. An absent key leaves its
 * field alone, which lets the caller's starting state supply the defaults. The stencil object gets
 * its own nested reader, whose error is folded into the outer one.
 */
#include "engine/render/Render_State_Reader.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace Engine::Render_Detail {

namespace {

bool Read_Compare(Reader& in, std::string_view key, e_Compare& out) {
    return in.Enum(key, out,
                   {{"always", e_Compare::Always},
                    {"never", e_Compare::Never},
                    {"less", e_Compare::Less},
                    {"less_equal", e_Compare::Less_Equal},
                    {"equal", e_Compare::Equal},
                    {"greater_equal", e_Compare::Greater_Equal},
                    {"greater", e_Compare::Greater},
                    {"not_equal", e_Compare::Not_Equal}});
}

bool Read_Op(Reader& in, std::string_view key, e_Stencil_Op& out) {
    return in.Enum(key, out,
                   {{"keep", e_Stencil_Op::Keep},
                    {"zero", e_Stencil_Op::Zero},
                    {"replace", e_Stencil_Op::Replace},
                    {"increment", e_Stencil_Op::Increment},
                    {"increment_wrap", e_Stencil_Op::Increment_Wrap},
                    {"decrement", e_Stencil_Op::Decrement},
                    {"decrement_wrap", e_Stencil_Op::Decrement_Wrap},
                    {"invert", e_Stencil_Op::Invert}});
}

bool Read_Byte(Reader& in, std::string_view key, std::uint8_t& out) {
    auto member = in.Definition.Member(key);
    if (!member) return true;
    double value = 0.0;
    // Numbers arrive as doubles, so the whole check is made before the cast: 255 passes, while
    // 256, -1 and 3.5 fail and leave `out` as it was.
    if (!member->Read_Number(value) || value != std::floor(value) || value < 0.0 || value > 255.0)
        return in.Fail(key, "expected an integer from 0 to 255");
    out = static_cast<std::uint8_t>(value);
    return true;
}

// "none", or the written channels in the order "rgba" ("rgb", "a", ...).
bool Read_Color_Write(Reader& in, std::uint8_t& out) {
    auto member = in.Definition.Member("color_write");
    if (!member) return true;
    std::string text;
    const bool is_text = member->Read_String(text);
    if (is_text && text == "none") {
        out = Color_Write_None;
        return true;
    }
    constexpr std::string_view channels = "rgba";
    std::uint8_t mask = 0;
    std::size_t next = 0;
    // An empty string is an error; writing no channel has to be spelled "none".
    bool valid = is_text && !text.empty();
    // Each search starts just after the last match, which enforces the order and rejects repeats:
    // "rga" matches at 0, 1 and 3, giving 1 | 2 | 8 = 11, while "gr" finds no r from position 2
    // on.
    for (char c : is_text ? text : std::string()) {
        const std::size_t at = channels.find(c, next);
        if (at == std::string_view::npos) {
            valid = false;
            break;
        }
        mask = static_cast<std::uint8_t>(mask | (1u << at));
        next = at + 1;
    }
    if (!valid) return in.Fail("color_write", "expected \"none\" or channels of \"rgba\" in that order");
    out = mask;
    return true;
}

bool Read_Stencil(Reader& in, Stencil_State& out) {
    auto member = in.Definition.Member("stencil");
    if (!member) return true;
    if (!member->Is_Object()) return in.Fail("stencil", "expected an object");
    std::string why;
    // Errors of the nested reader land in `why`; on failure some fields of `out` may already be
    // set.
    Reader inner(*member, why);
    if (!inner.Only({"test", "reference", "read_mask", "write_mask", "fail", "depth_fail", "pass"}) ||
        !Read_Compare(inner, "test", out.Test) || !Read_Byte(inner, "reference", out.Reference) ||
        !Read_Byte(inner, "read_mask", out.Read_Mask) || !Read_Byte(inner, "write_mask", out.Write_Mask) ||
        !Read_Op(inner, "fail", out.Fail) || !Read_Op(inner, "depth_fail", out.Depth_Fail) ||
        !Read_Op(inner, "pass", out.Pass)) {
        // why is `"member": reason`; the key joins it as `"stencil": "member": reason`.
        in.Error = "\"stencil\": " + why;
        return false;
    }
    return true;
}

} // namespace

bool Read_Render_State(Reader& in, Render_State& state) {
    if (!in.Enum("blend", state.Blend,
                 {{"opaque", e_Blend_Mode::Opaque},
                  {"alpha", e_Blend_Mode::Alpha},
                  {"additive", e_Blend_Mode::Additive}}) ||
        !in.Enum("cull", state.Cull,
                 {{"back", e_Cull_Mode::Back}, {"front", e_Cull_Mode::Front}, {"none", e_Cull_Mode::None}}))
        return false;
    // Must run before "depth_write" is read, so that an explicit value wins: "alpha" alone turns
    // depth writes off, "alpha" with "depth_write": true leaves them on.
    if (in.Has("blend")) state.Depth_Write = state.Blend == e_Blend_Mode::Opaque;
    return in.Read("depth_write", state.Depth_Write) && Read_Compare(in, "depth_test", state.Depth_Test) &&
           Read_Color_Write(in, state.Color_Write) && Read_Stencil(in, state.Stencil);
}

} // namespace Engine::Render_Detail
