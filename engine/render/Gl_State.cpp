/*
 * Turns a Render_State into OpenGL calls, sending only the groups of settings that differ from the
 * last state applied. Applied holds that last state and Known says whether it can be relied on.
 * Prepare_Clear goes through Apply as well, so the record stays in step with GL. Changing these
 * settings with direct GL calls elsewhere would leave the record stale, and a later Apply could
 * skip a change that is needed.
 */
#include "engine/render/internal/Gl_State.h"

namespace Engine {

namespace {

GLenum Gl_Compare(e_Compare compare) {
    switch (compare) {
    case e_Compare::Always:
        return GL_ALWAYS;
    case e_Compare::Never:
        return GL_NEVER;
    case e_Compare::Less:
        return GL_LESS;
    case e_Compare::Less_Equal:
        return GL_LEQUAL;
    case e_Compare::Equal:
        return GL_EQUAL;
    case e_Compare::Greater_Equal:
        return GL_GEQUAL;
    case e_Compare::Greater:
        return GL_GREATER;
    case e_Compare::Not_Equal:
        return GL_NOTEQUAL;
    }
    return GL_ALWAYS;
}

// The plain steps clamp and the wrapping ones roll over: in an 8-bit stencil buffer, 255 stays 255
// with GL_INCR and becomes 0 with GL_INCR_WRAP.
GLenum Gl_Stencil_Op(e_Stencil_Op op) {
    switch (op) {
    case e_Stencil_Op::Keep:
        return GL_KEEP;
    case e_Stencil_Op::Zero:
        return GL_ZERO;
    case e_Stencil_Op::Replace:
        return GL_REPLACE;
    case e_Stencil_Op::Increment:
        return GL_INCR;
    case e_Stencil_Op::Increment_Wrap:
        return GL_INCR_WRAP;
    case e_Stencil_Op::Decrement:
        return GL_DECR;
    case e_Stencil_Op::Decrement_Wrap:
        return GL_DECR_WRAP;
    case e_Stencil_Op::Invert:
        return GL_INVERT;
    }
    return GL_KEEP;
}

} // namespace

void Gl_State::Apply(const Render_State& state) {
    const bool all = !Known;
    // This is a reference, not a copy, so Applied may only be overwritten after the last
    // comparison.
    const Render_State& was = Applied;
    if (all || state.Blend != was.Blend) {
        if (state.Blend == e_Blend_Mode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            // For example, alpha 0.5 drawn over 0.5 leaves 0.5 + 0.5 * (1 - 0.5) = 0.75. Modes
            // other than Alpha keep the full destination colour and add to it.
            glEnable(GL_BLEND);
            // Alpha accumulates as coverage (1 - (1 - a)(1 - b)), so a target's alpha tells what was drawn.
            glBlendFuncSeparate(GL_SRC_ALPHA,
                                state.Blend == e_Blend_Mode::Alpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
    }
    if (all || state.Cull != was.Cull) {
        if (state.Cull == e_Cull_Mode::None) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(state.Cull == e_Cull_Mode::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (all || state.Color_Write != was.Color_Write) {
        const auto on = [&](std::uint8_t bit) -> GLboolean {
            return (state.Color_Write & bit) ? GL_TRUE : GL_FALSE;
        };
        glColorMask(on(Color_Write_Red), on(Color_Write_Green), on(Color_Write_Blue), on(Color_Write_Alpha));
    }
    // The depth test stays enabled (Always stands for "off"): disabling it would also stop depth writes.
    if (all) glEnable(GL_DEPTH_TEST);
    if (all || state.Depth_Test != was.Depth_Test) glDepthFunc(Gl_Compare(state.Depth_Test));
    if (all || state.Depth_Write != was.Depth_Write) glDepthMask(state.Depth_Write ? GL_TRUE : GL_FALSE);
    // The stencil values are kept as set even while the test is off, so what is remembered is what GL has.
    const Stencil_State& stencil = state.Stencil;
    if (all || stencil.Is_Active() != was.Stencil.Is_Active()) {
        if (stencil.Is_Active())
            glEnable(GL_STENCIL_TEST);
        else
            glDisable(GL_STENCIL_TEST);
    }
    // One GL call takes all three values, so a change in any of them sends them all.
    if (all || stencil.Test != was.Stencil.Test || stencil.Reference != was.Stencil.Reference ||
        stencil.Read_Mask != was.Stencil.Read_Mask)
        glStencilFunc(Gl_Compare(stencil.Test), stencil.Reference, stencil.Read_Mask);
    if (all || stencil.Write_Mask != was.Stencil.Write_Mask) glStencilMask(stencil.Write_Mask);
    if (all || stencil.Fail != was.Stencil.Fail || stencil.Depth_Fail != was.Stencil.Depth_Fail ||
        stencil.Pass != was.Stencil.Pass)
        glStencilOp(Gl_Stencil_Op(stencil.Fail), Gl_Stencil_Op(stencil.Depth_Fail),
                    Gl_Stencil_Op(stencil.Pass));
    Applied = state;
    Known = true;
}

void Gl_State::Prepare_Clear() {
    // With no known state this starts from the defaults, and Apply then sends every group.
    Render_State state = Known ? Applied : Render_State{};
    // glClear obeys the colour, depth and stencil write masks, so a mask left off by the last draw
    // would keep old contents in the target.
    state.Color_Write = Color_Write_All;
    state.Depth_Write = true;
    state.Stencil.Write_Mask = 0xff;
    Apply(state);
    // The scissor box also limits glClear. Apply does not track this test, so it stays off until
    // other code enables it.
    glDisable(GL_SCISSOR_TEST);
}

} // namespace Engine
