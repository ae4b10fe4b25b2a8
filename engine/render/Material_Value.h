#pragma once
#include "engine/core/Color.h"

#include <memory>
#include <variant>

namespace Engine {

class Texture;
class Render_Target;

// One named shader property: a float, an integer, a colour (or 4-vector), a texture, or a render
// target sampled as a texture. Integers and floats convert to whatever the shader declares.
using Material_Value =
    std::variant<float, int, Color, std::shared_ptr<Texture>, std::shared_ptr<Render_Target>>;

} // namespace Engine
