/*
 * Loads a game's content piece by piece and turns every error logged on the way into one report.
 * Check drives the run: its helpers return nothing about faults but write them with Log_Error, and
 * a Log_Capture that lives through the whole of Check picks up those lines together with any the
 * library logs while loading. Check_Level follows the links of one scene down to its steps and
 * lets each step judge itself; Check_Free_Scene reuses it and adds the rule about the first tool.
 * Run silences the console around Check, then prints the report and turns it into an exit code.
 */
#include "game/app/Content_Check.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "game/app/Free_Decorating.h"
#include "game/app/Free_Mode_Section.h"
#include "game/app/Game_Control.h"
#include "game/base/Settings.h"
#include "game/paint/Paint_Effect.h"
#include "game/paint/Regular_Paint.h"
#include "game/play/Level_Check.h"
#include "game/play/Level_Control.h"
#include "game/play/Level_Section.h"
#include "game/play/Player_Control.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

namespace Frosting {
namespace {

// Searches the root objects in order and stops at the first T. The result is null when there is
// none, and it points into the scene, so it must not be used once the scene is gone.
template <class T> T* Find_First(const Engine::Scene& scene) {
    for (const auto& root : scene.Get_Root_Objects())
        if (auto* found = root->Get_Component_In_Children<T>(true)) return found;
    return nullptr;
}

// Builds the place part of an error line; the caller adds the colon and the fault. An empty
// component or field drops its part: file "a", path "b", component "Level_Control" and no field
// give: a: object "b": component Level_Control.
std::string Where(const std::string& file, const Engine::Scene_Object& object, const std::string& component,
                  const std::string& field) {
    std::string line = file + ": object \"" + object.Get_Path() + "\"";
    if (!component.empty()) line += ": component " + component;
    if (!field.empty()) line += ": field \"" + field + "\"";
    return line;
}

// The rules the game relies on to link a level and start its steps, then each step's own.
void Check_Level(Engine::Scene& scene, const std::string& file, const Settings* settings) {
    // Each link is reached through the one before it (root, Level_Control, Player_Control, group,
    // steps), so a missing one is logged and ends the check: one broken link gives one error, not
    // a chain of them.
    Engine::Scene_Object* root = scene.Find_Root("Level_Control");
    const Level_Control* level = root ? root->Get_Component<Level_Control>() : nullptr;
    if (!level) {
        Engine::Log_Error(file +
                          ": no root object \"Level_Control\" with a Level_Control: the game cannot link "
                          "the level");
        return;
    }
    const Player_Control* player = level->Player_Control.Get();
    if (!player) {
        Engine::Log_Error(Where(file, *root, "Level_Control", "Player_Control") +
                          ": not set: the level has no steps to play");
        return;
    }
    const Engine::Scene_Object* group = player->Level_Sections_Group.Get();
    if (!group) {
        Engine::Log_Error(Where(file, player->Get_Object(), "Player_Control", "Level_Sections_Group") +
                          ": not set: the level has no steps to play");
        return;
    }
    Level_Check check;
    // Null when the main scene has no Settings. Check logs that once itself and still checks the
    // levels, so a step's Check_Content can be handed a null here.
    check.Settings = settings;
    // The list is filled completely before any step is checked, because each Check_Content
    // receives all the steps of the level and not just its own.
    for (const Level_Section* step : Player_Control::Find_Level_Sections(*group))
        check.Steps.push_back(step);
    if (check.Steps.empty()) {
        Engine::Log_Error(Where(file, *group, {}, {}) +
                          ": has no step to start (no level step on it or below it)");
        return;
    }
    for (const Level_Section* step : check.Steps) {
        // The same Level_Check serves all the steps, so the last step's problems must go first or
        // they would be logged again under this step's name.
        check.Problems.clear();
        step->Check_Content(check);
        for (const Content_Problem& problem : check.Problems) {
            const Engine::Scene_Object* object = &step->Get_Object();
            // With an empty path, or one that leads to no object, the step's own object stays as
            // the place named, so the problem is logged either way.
            if (!problem.Object_Path.empty())
                if (const Engine::Scene_Object* inner = object->Find_Path(problem.Object_Path))
                    object = inner;
            Engine::Log_Error(Where(file, *object, step->Get_Section_Name(), problem.Field) + ": " +
                              problem.Text);
        }
    }
}

// The free decorating scene: linked as a level is, its steps' own rules, and its tools, the first of
// which must be its first painting step (whose start clears the layers of earlier cakes).
void Check_Free_Scene(Engine::Runtime& runtime, Engine::Content_Library& library,
                      const Free_Mode_Section& free, const std::string& main_file, const Settings* settings) {
    const std::string& name = free.Free_Scene;
    std::error_code code;
    // The name must be a bare file name: a slash, backslash or dot could lead out of the scenes
    // folder or to another extension. The error_code form makes a failed lookup count as "not a
    // file" instead of throwing.
    if (name.empty() || name.find_first_of("/\\.") != std::string::npos ||
        !std::filesystem::is_regular_file(library.Get_Root() / "scenes" / (name + ".json"), code)) {
        Engine::Log_Error(Where(main_file, free.Get_Object(), "Free_Mode_Section", "Free_Scene") +
                          ": no scene \"" + name + "\" (" + Engine::Content_Library::Scene_Label(name) + ")");
        return;
    }
    Engine::Scene scene(runtime, name);
    if (!library.Load_Scene(scene, name)) return;
    const std::string file = Engine::Content_Library::Scene_Label(name);
    Check_Level(scene, file, settings);
    Engine::Scene_Object* root = scene.Find_Root("Level_Control");
    const Free_Decorating* decorating = root ? root->Get_Component<Free_Decorating>() : nullptr;
    if (!root) return; // said by Check_Level
    // The order of the tests matters: Tools[0] may only be read once the list is known not to be
    // empty.
    if (!decorating || decorating->Tools.empty() || !decorating->Tools[0]) {
        Engine::Log_Error(Where(file, *root, "Free_Decorating", "Tools") +
                          ": free decorating needs a Free_Decorating here with at least one tool");
        return;
    }
    const Level_Control* level = root->Get_Component<Level_Control>();
    const Player_Control* player = level ? level->Player_Control.Get() : nullptr;
    const Engine::Scene_Object* group = player ? player->Level_Sections_Group.Get() : nullptr;
    // Check_Level has already logged whichever of these links is missing, so nothing more is said
    // here.
    if (!group) return;
    // Only the first painting step in step order is compared, then the function returns. With
    // steps sprinkle, paint A, paint B, Tools[0] must be A; B there is an error.
    for (const Level_Section* step : Player_Control::Find_Level_Sections(*group))
        if (dynamic_cast<const Paint_Effect*>(step)) {
            if (step != decorating->Tools[0].Get())
                Engine::Log_Error(Where(file, *root, "Free_Decorating", "Tools") +
                                  ": [0] must be the scene's first painting step");
            return;
        }
}

} // namespace

Content_Check::Report Content_Check::Check(Engine::Runtime& runtime, const std::string& main_scene) {
    Report report;
    auto* library = runtime.Find_Service<Engine::Content_Library>();
    if (!library) {
        report.Errors.push_back("no content library to check");
        return report;
    }
    // Must exist before the first load and until its lines are read at the end, since the report's
    // errors come from it.
    Engine::Log_Capture capture;
    {
        const std::string main_file = Engine::Content_Library::Scene_Label(main_scene);
        // Lives to the end of this block. The settings, game and free pointers below point into
        // it, so the level checks that use them have to run inside the block.
        Engine::Scene main(runtime, main_scene);
        if (library->Load_Scene(main, main_scene)) {
            const Settings* settings = Find_First<Settings>(main);
            const Game_Control* game = Find_First<Game_Control>(main);
            if (!settings)
                Engine::Log_Error(main_file +
                                  ": no object with a Settings: the painting steps have no layers");
            if (!game)
                Engine::Log_Error(main_file + ": no object with a Game_Control: there is no level list");
            std::set<std::string, std::less<>> seen;
            for (std::size_t i = 0; game && i < game->Levels.size(); ++i) {
                const std::string& name = game->Levels[i];
                const std::string where = Where(main_file, game->Get_Object(), "Game_Control", "Levels") +
                                          ": [" + std::to_string(i) + "]: ";
                // Tested before the file lookup, which the main scene would pass, as its file
                // exists too.
                if (name == main_scene) {
                    Engine::Log_Error(where + "names the main scene \"" + name + "\" as a level");
                    continue;
                }
                // A name listed twice is handled at its first place only: the list a, b, a loads
                // two levels, and a missing file is reported once.
                if (!seen.insert(name).second) continue;
                std::error_code code;
                if (name.empty() || name.find_first_of("/\\.") != std::string::npos ||
                    !std::filesystem::is_regular_file(library->Get_Root() / "scenes" / (name + ".json"),
                                                      code)) {
                    Engine::Log_Error(where + "no level scene \"" + name + "\" (" +
                                      Engine::Content_Library::Scene_Label(name) + ")");
                    continue;
                }
                // Counted before the load, so a level that fails to load is still in the total,
                // while a name refused above is not. The free decorating scene is not counted.
                ++report.Levels;
                Engine::Scene level(runtime, name);
                if (library->Load_Scene(level, name))
                    Check_Level(level, Engine::Content_Library::Scene_Label(name), settings);
            }
            if (const Free_Mode_Section* free = Find_First<Free_Mode_Section>(main))
                Check_Free_Scene(runtime, *library, *free, main_file, settings);
        }
    }
    // The returned templates, like the assets below, are dropped: they are asked for only so that
    // the errors logged while getting them reach the capture.
    for (const std::string& name : library->Get_Template_Names()) {
        ++report.Templates;
        library->Get_Template(name);
    }
    for (const std::string& name : library->Get_Asset_Names()) {
        ++report.Assets;
        library->Get_Asset(name);
    }
    // Several scenes can log the same line. The set lets only the first through, and the errors
    // keep the order in which they were logged.
    std::set<std::string, std::less<>> reported;
    for (const auto& line : capture.Lines())
        if (line.Level == Engine::e_Log_Level::Error && reported.insert(line.Text).second)
            report.Errors.push_back(line.Text);
    return report;
}

int Content_Check::Run(Engine::Runtime& runtime, const std::string& main_scene) {
    // The console is off only during Check, since its error lines are printed below, each once. It
    // is switched on again afterwards whatever its state was before.
    Engine::Log_Set_Console(false);
    const Report report = Check(runtime, main_scene);
    Engine::Log_Set_Console(true);
    for (const std::string& line : report.Errors)
        std::fprintf(stderr, "%s\n", line.c_str());
    // Flushed before the summary so that the errors come out ahead of it when both streams go to
    // one place.
    std::fflush(stderr);
    std::printf("Content check: %zu error%s (checked the main scene, %zu level scene%s, %zu templates, %zu "
                "assets)\n",
                report.Errors.size(), report.Errors.size() == 1 ? "" : "s", report.Levels,
                report.Levels == 1 ? "" : "s", report.Templates, report.Assets);
    std::fflush(stdout);
    return report.Errors.empty() ? 0 : 1;
}

} // namespace Frosting
