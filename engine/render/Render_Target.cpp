/*
 * Resizes a target; the raised version makes camera keys built from it stale.
 */
#include "engine/render/Render_Target.h"

#include <algorithm>

namespace Engine {

void Render_Target::Set_Size(int width, int height) {
    Width = std::max(width, 1);
    Height = std::max(height, 1);
    ++Version;
}

} // namespace Engine
