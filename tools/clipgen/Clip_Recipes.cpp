/*
 * Keeps the fixed table that pairs each clip's name with the function that makes it, to be listed
 * whole or searched by name.
 */
#include "tools/clipgen/Clip_Recipes.h"

#include <array>

namespace Engine::Clipgen {

namespace {
constexpr std::array<Clip_Recipe, 11> Recipes = {{
    {"Bell", Make_Bell},
    {"Click", Make_Click},
    {"Confetti", Make_Confetti},
    {"Cheers", Make_Cheers},
    {"Pop", Make_Pop},
    {"Chocolate_Blob", Make_Chocolate_Blob},
    {"Balloon_Burst", Make_Balloon_Burst},
    {"Sauce_Loop", Make_Sauce_Loop},
    {"Powder_Loop", Make_Powder_Loop},
    {"Sprinkle_Rattle", Make_Sprinkle_Rattle},
    {"Squish", Make_Squish},
}};
} // namespace

std::span<const Clip_Recipe> All_Recipes() {
    return Recipes;
}

// Matches the exact name, case included; null when there is none. The result points into the
// static table, so it stays valid.
const Clip_Recipe* Find_Recipe(std::string_view name) {
    for (const auto& recipe : Recipes)
        if (recipe.Name == name) return &recipe;
    return nullptr;
}

} // namespace Engine::Clipgen
