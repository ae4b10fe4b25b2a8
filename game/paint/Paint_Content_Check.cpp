/*
 * Answers two questions about a level's painting steps: how many come before a given step, and
 * whether a brush group's guide has anything to draw. The guide search walks the active objects
 * below the group and stops at the first one that draws.
 */
#include "game/paint/Paint_Content_Check.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Sprite_Renderer.h"
#include "game/paint/Paint_Effect.h"

namespace Frosting {
namespace {

bool Draws(const Engine::Scene_Object& object) {
    for (const auto* sprite : object.Get_Components<Engine::Sprite_Renderer>())
        if (sprite->Is_Enabled() && sprite->Get_Sprite() && sprite->Get_Color().a > 0.0f) return true;
    for (const auto* mesh : object.Get_Components<Engine::Mesh_Renderer>())
        if (mesh->Is_Enabled() && mesh->Get_Mesh()) return true;
    return false;
}

// Objects below a direct child keep their own render layer: only those already on the step's layer are
// seen by its camera.
bool Draws_Below(const Engine::Scene_Object& object, int render_layer) {
    // An inactive child hides its whole branch. A child on another layer does not count itself,
    // but its descendants are still searched.
    for (const auto& child : object.Get_Children()) {
        if (!child->Is_Active_Self()) continue;
        if (child->Get_Layer() == render_layer && Draws(*child)) return true;
        if (Draws_Below(*child, render_layer)) return true;
    }
    return false;
}

} // namespace

std::size_t Paint_Content_Check::Painting_Rank(const Paint_Effect& step,
                                               const std::vector<const Level_Section*>& steps) {
    std::size_t rank = 0;
    // A step that is not in the list gets the number of all painting steps in it.
    for (const Level_Section* entry : steps) {
        if (entry == &step) break;
        if (dynamic_cast<const Paint_Effect*>(entry)) ++rank;
    }
    return rank;
}

bool Paint_Content_Check::Guide_Draws(const Engine::Scene_Object& brush_group, int render_layer) {
    for (const auto& child : brush_group.Get_Children()) {
        if (!child->Is_Active_Self()) continue;
        // The direct child counts whatever its layer; only the objects below it are held to
        // render_layer.
        if (Draws(*child) || Draws_Below(*child, render_layer)) return true;
    }
    return false;
}

} // namespace Frosting
