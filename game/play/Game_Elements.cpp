/*
 * Names the scene references and the sparkle size for the field table, so that content can set
 * them, with 0 to 500 as the burst's range.
 */
#include "game/play/Game_Elements.h"

#include "engine/particles/Particle_System.h"
#include "game/play/Turntable.h"

namespace Frosting {

void Game_Elements::Declare_Fields(Engine::Field_Table<Game_Elements>& table) {
    table.Add("Turntable", &Game_Elements::Turntable)
        .Add("Confetti", &Game_Elements::Confetti)
        .Add("Sparkle", &Game_Elements::Sparkle)
        .Add_In_Range("Sparkle_Burst", &Game_Elements::Sparkle_Burst, 0, 500);
}

} // namespace Frosting
