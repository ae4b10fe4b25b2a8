/*
 * Finds a UI object by the end of its path and returns the centre of its screen rectangle. Scenes
 * and their root objects are tried in order, and the first match with a Rect_Layout wins, so an
 * ambiguous path gives the earliest one.
 */
#include "engine/app/Ui_Lookup.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Rect_Layout.h"

namespace Engine {

std::optional<glm::vec2> Find_Ui_Center(Runtime& runtime, const std::string& path) {
    // The leading slash makes the match start at a whole name: "Play_Button" fits
    // "Home/Play_Button" but not "Home/Big_Play_Button".
    const std::string suffix = "/" + path;
    Scene_Manager& scenes = runtime.Get_Scenes();
    for (std::size_t i = 0; i < scenes.Get_Scene_Count(); ++i)
        for (const auto& root : scenes.Get_Scene_At(i)->Get_Root_Objects()) {
            std::optional<glm::vec2> found;
            root->Walk(
                [&](Scene_Object& object) {
                    if (found) return;
                    const std::string full = object.Get_Path();
                    const bool match = full == path || (full.size() > suffix.size() &&
                                                        full.compare(full.size() - suffix.size(),
                                                                     suffix.size(), suffix) == 0);
                    // A matching object without a Rect_Layout does not end the search.
                    if (!match) return;
                    if (auto* layout = object.Get_Component<Rect_Layout>())
                        found = layout->Get_Screen_Rect().Center();
                },
                false);
            if (found) return found;
        }
    return std::nullopt;
}

} // namespace Engine
