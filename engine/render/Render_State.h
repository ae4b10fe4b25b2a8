#pragma once
#include <cstdint>

namespace Engine {

enum class e_Blend_Mode { Opaque, Alpha, Additive };
enum class e_Cull_Mode { Back, Front, None };
// A test passes when the fragment's value compares so with the stored one (depth: the fragment's depth
// against the buffer's; stencil: the reference against the stored value, both through the read mask).
enum class e_Compare { Always, Never, Less, Less_Equal, Equal, Greater_Equal, Greater, Not_Equal };
// What happens to the stored stencil value. The *_Wrap forms wrap around at 0 and 255, the others clamp.
enum class e_Stencil_Op { Keep, Zero, Replace, Increment, Increment_Wrap, Decrement, Decrement_Wrap, Invert };

// Colour channels a draw writes (Render_State::Color_Write); combine with |.
inline constexpr std::uint8_t Color_Write_None = 0;
inline constexpr std::uint8_t Color_Write_Red = 1;
inline constexpr std::uint8_t Color_Write_Green = 2;
inline constexpr std::uint8_t Color_Write_Blue = 4;
inline constexpr std::uint8_t Color_Write_Alpha = 8;
inline constexpr std::uint8_t Color_Write_All = 15;

// The stencil test of a draw. It only runs (and only touches the stencil buffer) when it differs from
// the default; the default passes everything and writes nothing. A target without a stencil buffer
// passes every test.
struct Stencil_State {
    e_Compare Test = e_Compare::Always; // reference <test> stored value
    std::uint8_t Reference = 0;
    std::uint8_t Read_Mask = 0xff;          // applied to the reference and the stored value before comparing
    std::uint8_t Write_Mask = 0xff;         // bits the operations below may change
    e_Stencil_Op Fail = e_Stencil_Op::Keep; // the stencil test failed
    e_Stencil_Op Depth_Fail = e_Stencil_Op::Keep; // stencil passed, depth failed
    e_Stencil_Op Pass = e_Stencil_Op::Keep;       // both passed
    bool Is_Active() const { return *this != Stencil_State{}; }
    bool operator==(const Stencil_State&) const = default;
};

// The fixed-function state a material draws with. Render_State{} is plain opaque drawing: no blending,
// back faces culled, all colour channels written, depth tested (less or equal) and written, no stencil.
//
// Sprites keep their own rules on top: an opaque blend draws them alpha-blended, and they never cull
// nor write depth. Meshes with an opaque material draw before everything transparent (sprites always
// count as transparent), so a mask drawn by one comes before the sprites that test it; among
// transparent draws the sorting order, then the material's render queue, set the order.
struct Render_State {
    e_Blend_Mode Blend = e_Blend_Mode::Opaque;
    e_Cull_Mode Cull = e_Cull_Mode::Back;
    std::uint8_t Color_Write = Color_Write_All;
    e_Compare Depth_Test = e_Compare::Less_Equal; // Always: drawn over whatever is nearer
    bool Depth_Write = true;
    Stencil_State Stencil{};
    bool operator==(const Render_State&) const = default;
};

// What sprites draw with unless their material says otherwise: alpha-blended, no culling, no depth writes.
inline Render_State Sprite_Render_State() {
    Render_State state;
    state.Blend = e_Blend_Mode::Alpha;
    state.Cull = e_Cull_Mode::None;
    state.Depth_Write = false;
    return state;
}

} // namespace Engine
