#pragma once
#include <cstddef>
#include <vector>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

class Level_Section;
class Paint_Effect;

// The content rules of a painting step that no single field can check when it is read, on a level as
// built and not yet live (Paint_Effect::Check_Content).
class Paint_Content_Check {
public:
    // The step's place among the level's painting steps (0 for the first): its paint layer index.
    static std::size_t Painting_Rank(const Paint_Effect& step,
                                     const std::vector<const Level_Section*>& steps);
    // Whether the brush group's authored guide puts any alpha into the guide layer: an active, enabled
    // sprite (with a picture and a tint alpha above 0) or mesh renderer on an active direct child of the
    // group, or deeper on the step's render layer, which is all the paint camera sees once the layer is
    // bound. A guide that draws nothing gives no coverage measure, so its step could never complete.
    static bool Guide_Draws(const Engine::Scene_Object& brush_group, int render_layer);
};

} // namespace Frosting
