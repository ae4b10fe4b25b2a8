#pragma once
// Render asset readers only: a material definition's drawing state.
#include "engine/render/Asset_Reader.h"
#include "engine/render/Render_State.h"

namespace Engine::Render_Detail {

// Reads the keys "blend", "cull", "color_write", "depth_test", "depth_write" and "stencil" present over
// `state` (absent keys keep its value; a "blend" without "depth_write" also sets depth writes to whether the
// blend is opaque). False with the error naming the key (and the member of "stencil").
bool Read_Render_State(Reader& in, Render_State& state);

} // namespace Engine::Render_Detail
