#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/base/Callback.h"

#include <cstdint>

namespace Frosting {

class Player_Control;

// The root controller of a level scene, on its root object named "Level_Control": connects the level's
// player controller to the game state.
class Level_Control : public Engine::Component {
public:
    static constexpr std::int32_t Max_Coin_Award = 10000;

    Engine::Ref<Frosting::Player_Control> Player_Control;
    std::int32_t Coin_Award = 0; // coins the player earns when the level completes
    Callback Level_Completed_Callback;
    Callback Level_Failed_Callback;

    static void Declare_Fields(Engine::Field_Table<Level_Control>& table);

    // Keeps the callbacks and starts the level's steps; false when the level has no step to start.
    bool Init_Level(Callback level_complete, Callback level_failed);
    void Level_Completed();
    void Level_Failed();
};

} // namespace Frosting
