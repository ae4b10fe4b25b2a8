#include "game/app/Game_Elements.h"

#include "game/paint/Turntable.h"

namespace Frosting {

// Confetti joins the table with the engine's particle systems.
void Game_Elements::Declare_Fields(Engine::Field_Table<Game_Elements>& table) {
    table.Add("Turntable", &Game_Elements::Turntable);
}

} // namespace Frosting
