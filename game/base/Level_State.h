#pragma once
#include <memory>
#include <string>

namespace Engine {
class Material;
}

namespace Frosting {

// What the folders below level play read of the level being played: the name of the current step for
// the analytics rows and the material on the plate for Settings. Player_Control (play/) implements it;
// Tazu::Level_State is the registry's Player_Control seen through this interface.
class Level_State {
public:
    // Empty while no step is current.
    virtual std::string Get_Current_Section_Name() const = 0;
    // Empty while the level has no plate.
    virtual std::shared_ptr<Engine::Material> Get_Plate_Material() const = 0;

protected:
    ~Level_State() = default;
};

} // namespace Frosting
