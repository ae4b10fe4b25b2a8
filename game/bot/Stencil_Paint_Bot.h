#pragma once
#include "game/bot/Bot_Strategy.h"

#include <cstddef>
#include <glm/vec2.hpp>
#include <vector>

namespace Engine {
class Cpu_Image;
}

namespace Frosting {

// What the bot reads from a stencil step, as a player would see it: the openings (the guide on the
// cake; none when the step is unguided), where the cursor is on the canvas and on the plate, whether
// the cursor may paint there and whether paint flows (the tool pours), and the HUD bar's progress
// toward the goal (above 1 once a release would complete the step).
struct Stencil_Step_View {
    const Engine::Cpu_Image* Guide = nullptr;
    glm::vec2 Cursor{0.0f};
    glm::vec2 Cursor_On_Plate{0.0f};
    bool Cursor_May_Paint = false;
    bool Painting = false;
    float Progress = 0.0f;
};

// Plays a stencil step: presses, then drags the cursor over the stencil's openings one after another,
// each in rows back and forth, holding still where it enters an opening until the paint flows, and
// goes round again until the bar is full; then it lifts the finger.
class Stencil_Paint_Bot : public Bot_Strategy {
public:
    static constexpr float Route_Spacing = 0.2f; // scene units between route points; a stamp is 0.72 across
    static constexpr float Reach = 1.75f;        // route points stay inside the cursor's disc (1.8)
    static constexpr int Patience_Frames = 40;   // still frames before a nudge when the pour does not start

    void Act(Level_Section& step, Bot_Hands& hands) override;
    // One frame's decision from what the step shows.
    void Decide(const Stencil_Step_View& view, Bot_Hands& hands);

    // Plate points over the openings of the guide (red above one half), every Route_Spacing, each on the
    // guide: opening by opening (8-connected at that spacing), rows from the bottom, back and forth.
    // Without a guide: the same over the whole cursor disc.
    static std::vector<glm::vec2> Plan_Route(const Engine::Cpu_Image* guide);
    const std::vector<glm::vec2>& Get_Route() const { return Route; }
    std::size_t Get_Next() const { return Next; }

private:
    std::vector<glm::vec2> Route;
    bool Planned = false;
    std::size_t Next = 0;
    int Still_Frames = 0;
};

} // namespace Frosting
