#pragma once
#include <cstdint>
#include <string>

namespace Frosting {

// What the folders below the game frame read of the game as it stands: the coin text of the HUD, the
// analytics rows and the autoplay bot. Game_Control (app/) implements it; Tazu::Game_State is the registry's
// Game_Control seen through this interface, so a reader below app/ never includes the frame.
class Game_State {
public:
    virtual std::int32_t Get_Coins() const = 0;
    virtual std::int32_t Get_Current_Level_Index() const = 0;
    virtual const std::string& Get_Current_Scene_Name() const = 0;
    // The length of the level list.
    virtual std::int32_t Get_Level_Count() const = 0;
    // A level is being played: pointer events reach its steps.
    virtual bool Is_Playing() const = 0;

protected:
    ~Game_State() = default;
};

} // namespace Frosting
