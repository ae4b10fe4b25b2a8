/*
 * Carries a scene from request through additive load, linking and play to unload, and keeps the
 * coins and the level counter. Start_Level and Start_Free_Scene store the caller's callbacks and
 * request a scene; On_Scene_Loaded later links it, shares the links through Tazu and reports it
 * ready or unplayable, with Free_Scene choosing the branch. Pointer events reach the linked
 * Player_Control only while Playing is set, so the caller must call Play_Level once the scene is
 * ready. Completing a level pays its award but leaves the counter alone; Finish_Current_Level
 * advances it and saves. Coin changes stay in memory until a save.
 */
#include "game/app/Game_Control.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/storage/Storage_Service.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Player_Control.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <algorithm>
#include <limits>

namespace Frosting {

void Game_Control::Declare_Fields(Engine::Field_Table<Game_Control>& table) {
    table.Add("Coins", &Game_Control::Coins)
        .Add("Current_Level_Index", &Game_Control::Current_Level_Index)
        .Add_Checked<std::vector<std::string>>(
            "Levels", &Game_Control::Levels,
            [](const std::vector<std::string>& levels, std::string& error) {
                // Load_Level tests for an empty list again, because Levels is a public field that
                // code can change after this check.
                if (!levels.empty()) return true;
                error = "needs at least one level scene";
                return false;
            })
        .Add("Level_Icons", &Game_Control::Level_Icons);
}

void Game_Control::On_Create() {
    // The id is kept so that On_Destroy can unsubscribe: the lambda captures this and must not be
    // called once the object is gone.
    Scene_Loaded_Subscription = Get_Runtime().Get_Scenes().Scene_Loaded.Subscribe(
        [this](Engine::Scene* scene, Engine::e_Load_Scene_Mode mode) { On_Scene_Loaded(scene, mode); });
    if (Input_Control* input = Tazu::Input_Control.Get()) {
        input->Add_Pointer_Down_Listener(*this);
        input->Add_Pointer_Up_Listener(*this);
        input->Add_Drag_Listener(*this);
    }
}

void Game_Control::On_Destroy() {
    Get_Runtime().Get_Scenes().Scene_Loaded.Unsubscribe(Scene_Loaded_Subscription);
}

Engine::Key_Value_Store* Game_Control::Find_Store() const {
    auto* storage = Get_Runtime().Find_Service<Engine::Storage_Service>();
    return storage ? &storage->Store : nullptr;
}

void Game_Control::Load_Game_State() {
    Load_Game_Data();
    Update_Game_Screen();
}

void Game_Control::Load_Game_Data() {
    if (!Is_Save_Data_Valid()) return; // the in-memory values stay
    const Engine::Key_Value_Store& store = *Find_Store();
    Coins = store.Get_Int(Coins_Key, 0);
    // A non-zero index set in the main scene wins over the stored one (and overwrites it at the next save).
    if (Current_Level_Index == 0) Current_Level_Index = store.Get_Int(Level_Index_Key, 0);
    Engine::Log_Info("Game Data Loaded!");
}

bool Game_Control::Is_Save_Data_Valid() {
    const Engine::Key_Value_Store* store = Find_Store();
    // A missing store and a store without the key both give version 0, which differs from
    // Save_Data_Version (1), so a first run counts as invalid and nothing is read.
    const int stored_version = store ? store->Get_Int(Version_Key, 0) : 0;
    if (stored_version == Save_Data_Version) return true;
    Engine::Log_Info("Game data invalid!");
    return false;
}

void Game_Control::Save_Game_Data() {
    Engine::Key_Value_Store* store = Find_Store();
    if (!store) {
        Engine::Log_Error("No save store: game data not saved");
        return;
    }
    // One write group: a save interrupted by a crash leaves the previous set whole, never a mix.
    Engine::Write_Group group(*store);
    store->Set_Int(Coins_Key, Coins);
    store->Set_Int(Level_Index_Key, Current_Level_Index);
    // The version belongs in the same group as the values it vouches for: a matching version at
    // the next load then means the coins and the index were written with it.
    store->Set_Int(Version_Key, Save_Data_Version);
    if (group.Commit()) Engine::Log_Info("Game Data Saved!"); // a failed commit has logged its error
}

void Game_Control::Start_Level(Callback level_ready_callback, Callback level_completed_callback,
                               Callback level_unplayable_callback) {
    Level_Ready_Callback = std::move(level_ready_callback);
    Level_Completed_Callback = std::move(level_completed_callback);
    Level_Unplayable_Callback = std::move(level_unplayable_callback);
    Free_Scene = false;
    // Current_Level_Scene still refers to the outgoing scene here, since Set_Links replaces it
    // only when the next one arrives. The unload runs as its own routine, so the new load is
    // requested without waiting for it.
    if (Engine::Scene* previous = Current_Level_Scene.Get()) Start_Routine(Unload_Scene_Completely(previous));
    Load_Level();
}

Engine::Routine Game_Control::Unload_Scene_Completely(Engine::Scene* scene) {
    Engine::Scene_Manager& scenes = Get_Runtime().Get_Scenes();
    // The wait has to come first: until the unload is done the scene's objects can still hold
    // their assets, and those would not count as unused.
    co_await scenes.Unload_Scene(scene);
    scenes.Release_Unused_Assets();
}

namespace {
std::string Scene_File(const std::string& scene) {
    return Engine::Content_Library::Scene_Label(scene);
}

// Where a level with no step to start lacks it: the link that is not set, or the step group that is empty.
std::string No_Step_Where(const Level_Control& level) {
    const Frosting::Player_Control* player = level.Player_Control.Get();
    if (!player)
        return "object \"" + level.Get_Object().Get_Path() +
               "\": component Level_Control: field \"Player_Control\": not set: the level has no step to "
               "start";
    const Engine::Scene_Object* group = player->Level_Sections_Group.Get();
    if (!group)
        return "object \"" + player->Get_Object().Get_Path() +
               "\": component Player_Control: field \"Level_Sections_Group\": not set: the level has no step "
               "to "
               "start";
    return "object \"" + group->Get_Path() + "\": has no step to start (no level step on it or below it)";
}
} // namespace

std::string Game_Control::Levels_Field() const {
    return Scene_File(Get_Object().Get_Scene().Get_Name()) + ": object \"" + Get_Object().Get_Path() +
           "\": component Game_Control: field \"Levels\"";
}

void Game_Control::Load_Level() {
    // The old links go before the new scene is requested, so no pointer event reaches the outgoing
    // level during the load. Set_Links fills them again.
    Unset_Links();
    Current_Level_Coins = 0;
    // This failure and the next one run the unplayable callback before Start_Level returns, while
    // a failed load reports only after its wait. A caller must be ready for both.
    if (Levels.empty()) {
        Level_Unplayable(Levels_Field() + ": no level scenes: no level to start");
        return;
    }
    Current_Scene_Name = Get_Current_Level_Scene_Name();
    // Loading the frame's own scene again would start a second game inside this one.
    if (Current_Scene_Name == Get_Object().Get_Scene().Get_Name()) {
        Level_Unplayable(Levels_Field() + ": names the main scene \"" + Current_Scene_Name + "\" as a level");
        return;
    }
    Start_Routine(Watch_Level_Load(Get_Runtime().Get_Scenes().Load_Scene_Additive(Current_Scene_Name),
                                   Current_Scene_Name, Levels_Field() + ": level scene"));
}

void Game_Control::Start_Free_Scene(const std::string& scene_name, Callback ready_callback,
                                    Callback unplayable_callback) {
    Level_Ready_Callback = std::move(ready_callback);
    // Drops the callback of an earlier level. A free scene has no completion to report, because
    // On_Scene_Loaded does not call Init_Level for it.
    Level_Completed_Callback = {};
    Level_Unplayable_Callback = std::move(unplayable_callback);
    Free_Scene = true;
    if (Engine::Scene* previous = Current_Level_Scene.Get()) Start_Routine(Unload_Scene_Completely(previous));
    Unset_Links();
    if (scene_name.empty() || scene_name == Get_Object().Get_Scene().Get_Name()) {
        Level_Unplayable("free decorating scene \"" + scene_name + "\": not a scene to decorate in");
        return;
    }
    Start_Routine(Watch_Level_Load(Get_Runtime().Get_Scenes().Load_Scene_Additive(scene_name), scene_name,
                                   "free decorating scene"));
}

// A scene that fails to build never arrives through the scene-loaded notification: its load reports the
// failure (the content loader has logged file, object and field).
Engine::Routine Game_Control::Watch_Level_Load(std::shared_ptr<Engine::Async_Operation> load,
                                               std::string name, std::string where) {
    // The parameters are taken by value so that they live in the routine itself: the strings built
    // by the caller are gone by the time the load ends. On success nothing is done here, as
    // On_Scene_Loaded takes over.
    co_await load;
    if (load->Failed) Level_Unplayable(where + " \"" + name + "\" could not be loaded");
}

void Game_Control::Level_Unplayable(const std::string& reason) {
    Engine::Log_Error(reason);
    Invoke(Level_Unplayable_Callback);
}

std::string Game_Control::Get_Current_Level_Scene_Name() const {
    if (Levels.empty()) return {};
    const auto count = static_cast<std::int64_t>(Levels.size());
    // The second modulo keeps a negative index in range, since % keeps the sign of its left side.
    // With 3 levels, index 7 gives 1, and index -1 gives -1, then 2, then 2.
    const std::int64_t r = ((Current_Level_Index % count) + count) % count;
    return Levels[static_cast<std::size_t>(r)];
}

// Clears both this object's links and the shared ones in Tazu; the two sets must change together,
// here and in Set_Links, or other code would see a different level from this class.
void Game_Control::Unset_Links() {
    Player_Control.Reset();
    Level_Control.Reset();
    Tazu::Level_Control.Reset();
    Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>());
}

bool Game_Control::Set_Links(Engine::Scene& scene) {
    // Recorded before the root is checked, so that a scene that cannot be linked is still known
    // and gets unloaded by the next start or by Abandon_Level.
    Current_Level_Scene = &scene;
    Engine::Scene_Object* root = scene.Find_Root("Level_Control");
    Frosting::Level_Control* level = root ? root->Get_Component<Frosting::Level_Control>() : nullptr;
    if (!level) return false;
    Level_Control = level;
    Player_Control = level->Player_Control;
    Tazu::Level_Control = Level_Control;
    Tazu::Link_Player_Control(Player_Control);
    return true;
}

void Game_Control::On_Scene_Loaded(Engine::Scene* scene, Engine::e_Load_Scene_Mode) {
    // The main scene's own notification at start-up ends here.
    if (!scene || scene->Get_Name() == Get_Object().Get_Scene().Get_Name()) return;
    if (!Set_Links(*scene)) {
        Engine::Log_Info("Cannot link to level scene!");
        Level_Unplayable(
            Scene_File(scene->Get_Name()) +
            ": no root object \"Level_Control\" with a Level_Control: the level cannot be linked");
        return;
    }
    if (Free_Scene) {
        // Free play starts no step, so a linked Player_Control is enough; for a level, the result
        // of Init_Level decides instead.
        if (!Player_Control) {
            Level_Unplayable(Scene_File(scene->Get_Name()) + ": " + No_Step_Where(*Level_Control));
            return;
        }
        Player_Control->Init_Free_Play();
        Invoke(Level_Ready_Callback);
        return;
    }
    // The two lambdas bring the level's end back to this object. A false result is reported as
    // unplayable and the ready callback is then not run.
    if (!Level_Control->Init_Level([this] { Level_Completed(); }, [this] { Level_Failed(); })) {
        Level_Unplayable(Scene_File(scene->Get_Name()) + ": " + No_Step_Where(*Level_Control));
        return;
    }
    Invoke(Level_Ready_Callback);
}

void Game_Control::Finish_Current_Level() {
    // Only a tampered store reaches the top: the count then starts again low at the level that comes
    // next in the list, so play goes on in order instead of overflowing.
    if (Current_Level_Index == std::numeric_limits<std::int32_t>::max()) {
        // At least 1, so that an empty list does not divide by zero. With 10 levels, 2147483647 %
        // 10 is 7, the level just finished, and the counter becomes 8, the one after it. After the
        // last level it becomes 10, which selects level 0 again.
        const auto count = static_cast<std::int64_t>(std::max<std::size_t>(Levels.size(), 1));
        Current_Level_Index = static_cast<std::int32_t>(Current_Level_Index % count + 1);
    } else {
        Current_Level_Index += 1;
    }
    Save_Game_Data();
}

void Game_Control::Play_Level() {
    Playing = true;
}

void Game_Control::Level_Completed() {
    // The level's award, once: a completion reported again after the first (Playing is off by then)
    // pays nothing.
    if (const Frosting::Level_Control* level = Level_Control.Get(); Playing && level && level->Coin_Award > 0)
        Earn_Coins(level->Coin_Award);
    // Cleared before the callback runs, so that a level started from within the callback does not
    // have its Playing flag switched off afterwards.
    Playing = false;
    Invoke(Level_Completed_Callback);
}

void Game_Control::Abandon_Level() {
    Playing = false;
    Level_Ready_Callback = {};
    Level_Completed_Callback = {};
    Level_Unplayable_Callback = {};
    // Taken before the reset below, because the unload needs it. With Current_Level_Scene empty,
    // the next Start_Level does not try to unload the same scene again.
    Engine::Scene* scene = Current_Level_Scene.Get();
    Unset_Links();
    Current_Level_Scene.Reset();
    if (scene) Start_Routine(Unload_Scene_Completely(scene));
}

void Game_Control::Level_Failed() {
    // Stops pointer events to the level and nothing more: no callback runs, and the scene stays
    // loaded and linked.
    Playing = false;
}

namespace {
std::int32_t Saturated_Sum(std::int32_t a, std::int32_t b) {
    // Added in 64 bits, where two 32-bit values cannot overflow, then clamped: 2147483647 + 5
    // stays 2147483647 instead of turning negative.
    const std::int64_t sum = static_cast<std::int64_t>(a) + b;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
} // namespace

void Game_Control::Earn_Coins(std::int32_t amount) {
    Coins = Saturated_Sum(Coins, amount);
    Current_Level_Coins = Saturated_Sum(Current_Level_Coins, amount);
    Update_Game_Screen();
}

bool Game_Control::Spend_Coins(std::int32_t amount) {
    // A negative price would pay the player.
    if (amount < 0 || Coins < amount) return false;
    // Here amount is between 0 and Coins, so the balance cannot drop below zero: with 50 coins a
    // price of 50 leaves 0, and a price of 51 is refused with nothing changed.
    Coins -= amount;
    Update_Game_Screen();
    return true;
}

bool Game_Control::Spend_Coins(std::int32_t amount, const Callback&) {
    return Spend_Coins(amount);
}

// The three pointer handlers share one gate: Playing must be set and a Player_Control linked.
// Events outside that are dropped, not queued, and this holds for the free scene too.
void Game_Control::On_Pointer_Down(glm::vec2 pos) {
    if (Playing && Player_Control) Player_Control->On_Pointer_Down(pos);
}

void Game_Control::On_Pointer_Up(glm::vec2 pos) {
    if (Playing && Player_Control) Player_Control->On_Pointer_Up(pos);
}

void Game_Control::On_Drag(glm::vec2 delta) {
    if (Playing && Player_Control) Player_Control->On_Drag(delta);
}

// A missing UI_Control or Game_Screen just skips the refresh, so coins can change before the
// interface is linked.
void Game_Control::Update_Game_Screen() {
    if (UI_Control* ui = Tazu::UI_Control.Get())
        if (Game_Screen* screen = ui->Game_Screen.Get()) screen->Update_Screen();
}

} // namespace Frosting
