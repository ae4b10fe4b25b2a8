#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene_Manager.h"
#include "game/base/Callback.h"
#include "game/base/Game_State.h"
#include "game/play/Pointer_Listeners.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Scene;
class Sprite;
class Key_Value_Store;
} // namespace Engine

namespace Frosting {

class Level_Control;
class Player_Control;

// The game state: the coin count and the level counter with their stored form, the level list, the
// loading, linking and unloading of level scenes, and the Playing gate of pointer events.
//
// Stored data: "Coins", "Current_Level_Index" and "Save_Data_Version" in the runtime's
// Engine::Storage_Service, written as one write group so that a save lands whole or not at all.
class Game_Control : public Engine::Component,
                     public Pointer_Down_Listener,
                     public Pointer_Up_Listener,
                     public Drag_Listener,
                     public Game_State {
public:
    static constexpr const char* Coins_Key = "Coins";
    static constexpr const char* Level_Index_Key = "Current_Level_Index";
    static constexpr const char* Version_Key = "Save_Data_Version";

    std::int32_t Coins = 0;
    std::int32_t Current_Level_Coins = 0; // since the current level scene was requested; not stored
    std::string Current_Scene_Name;       // the level scene most recently requested
    std::int32_t Current_Level_Index = 0; // one more per completed level, growing without bound
    Engine::Ref<Frosting::Player_Control> Player_Control;
    Engine::Ref<Frosting::Level_Control> Level_Control;
    bool Playing = false;
    std::vector<std::string> Levels;                          // level scene names, in play order
    std::vector<std::shared_ptr<Engine::Sprite>> Level_Icons; // one picture per level; not read by code

    static void Declare_Fields(Engine::Field_Table<Game_Control>& table);

    void Load_Game_State();
    void Save_Game_Data();
    // level_unplayable_callback runs instead of level_ready_callback when the level scene cannot be
    // played (it failed to build, has no "Level_Control" root or no step to start), after the reason was
    // logged as an error; the level counter is left as it is.
    void Start_Level(Callback level_ready_callback, Callback level_completed_callback,
                     Callback level_unplayable_callback = {});
    // Free decorating: loads scene_name in place of a level (the previous level scene unloaded as for a
    // level) and links it as a level is linked, but starts none of its steps and leaves the level
    // counter, the level's coins and Current_Scene_Name alone; ready_callback runs once it is linked,
    // unplayable_callback (after an error line) when it cannot be.
    void Start_Free_Scene(const std::string& scene_name, Callback ready_callback,
                          Callback unplayable_callback);
    bool Is_Free_Scene() const { return Free_Scene; }

    // Levels[Current_Level_Index mod n]; empty when the list is empty.
    std::string Get_Current_Level_Scene_Name() const;
    void Finish_Current_Level();
    void Play_Level();
    void Level_Completed();
    void Level_Failed();
    // The player leaves the level before it is done (restart, home): Playing off, its callbacks dropped so
    // nothing it still does reports, and its scene unloaded. The level counter and store stay as they are.
    void Abandon_Level();
    void Earn_Coins(std::int32_t amount);
    bool Spend_Coins(std::int32_t amount);
    // The same as Spend_Coins(amount); the callback is neither kept nor invoked.
    bool Spend_Coins(std::int32_t amount, const Callback& callback_after_ad_watch);

    void On_Pointer_Down(glm::vec2 pos) override;
    void On_Pointer_Up(glm::vec2 pos) override;
    void On_Drag(glm::vec2 delta) override;

    std::int32_t Get_Save_Data_Version() const { return Save_Data_Version; }

    std::int32_t Get_Coins() const override { return Coins; }
    std::int32_t Get_Current_Level_Index() const override { return Current_Level_Index; }
    const std::string& Get_Current_Scene_Name() const override { return Current_Scene_Name; }
    std::int32_t Get_Level_Count() const override { return static_cast<std::int32_t>(Levels.size()); }
    bool Is_Playing() const override { return Playing; }
    // The level scene most recently linked (empty before the first link and once it is unloaded).
    Engine::Scene* Get_Current_Level_Scene() const { return Current_Level_Scene.Get(); }

protected:
    void On_Create() override;
    void On_Destroy() override;

private:
    Engine::Key_Value_Store* Find_Store() const;
    void Load_Game_Data();
    bool Is_Save_Data_Valid();
    void Load_Level();
    void Unset_Links();
    bool Set_Links(Engine::Scene& scene);
    void On_Scene_Loaded(Engine::Scene* scene, Engine::e_Load_Scene_Mode mode);
    Engine::Routine Unload_Scene_Completely(Engine::Scene* scene);
    Engine::Routine Watch_Level_Load(std::shared_ptr<Engine::Async_Operation> load, std::string name,
                                     std::string where);
    void Level_Unplayable(const std::string& reason);
    // How error lines name the level list: the main scene's file, this object and the field.
    std::string Levels_Field() const;
    void Update_Game_Screen();

    std::int32_t Save_Data_Version = 1;
    Engine::Ref<Engine::Scene> Current_Level_Scene;
    Callback Level_Ready_Callback;
    Callback Level_Completed_Callback;
    Callback Level_Unplayable_Callback;
    std::uint64_t Scene_Loaded_Subscription = 0;
    bool Free_Scene = false; // the scene requested last is the free decorating scene
};

} // namespace Frosting
