#pragma once

namespace Frosting::Creation_Order {

// Creation order of the main scene's controllers (lower is created first; every other type is 0):
// Main_Game_Control fills the registry before anyone reads it, and Input_Control has made its listener
// lists before Game_Control registers itself with them.
constexpr int Main_Game_Control = -30;
constexpr int Input_Control = -20;
constexpr int Game_Control = -10;

} // namespace Frosting::Creation_Order
