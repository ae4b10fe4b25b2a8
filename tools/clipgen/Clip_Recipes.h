#pragma once
#include <span>
#include <string_view>

#include "tools/clipgen/Synth.h"

namespace Engine::Clipgen {

// One named effect and the function that synthesises it. Each recipe seeds its own noise, so a clip
// never changes because another one did.
struct Clip_Recipe {
    std::string_view Name;
    Samples (*Make)();
};

std::span<const Clip_Recipe> All_Recipes();
const Clip_Recipe* Find_Recipe(std::string_view name);

// Short one-shots built mostly from tones.
Samples Make_Bell();
Samples Make_Click();
Samples Make_Pop();
Samples Make_Chocolate_Blob();
Samples Make_Balloon_Burst();
Samples Make_Squish();
// Textures built mostly from many noise grains.
Samples Make_Confetti();
Samples Make_Cheers();
Samples Make_Sprinkle_Rattle();
// Seamless loops of about one second.
Samples Make_Sauce_Loop();
Samples Make_Powder_Loop();

} // namespace Engine::Clipgen
