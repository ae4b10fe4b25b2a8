#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace Engine {
class Scene_Object;
}

namespace Frosting {

class Level_Section;

// What a strategy may do with the screen: one finger and taps, all sent through the real touch pipeline
// (the platform's event queue), so the game sees exactly what a person's finger would give it. Positions
// are window pixels, origin bottom-left. Helpers map the plate to the window.
class Bot_Hands {
public:
    virtual void Press(glm::vec2 at) = 0;
    // Moves the finger (pressed) by at most the bot's finger speed this frame towards the target; true
    // once it is there.
    virtual bool Move_Towards(glm::vec2 target) = 0;
    virtual void Release() = 0;
    virtual void Tap_Object(const Engine::Scene_Object& object) = 0;
    // Skips the next frames' decisions (after a tap, to let the game react).
    virtual void Wait(int frames) = 0;

    virtual bool Is_Finger_Down() const = 0;
    virtual glm::vec2 Get_Finger_At() const = 0;
    // Game seconds since this step became current.
    virtual double Get_Step_Time() const = 0;
    // Where a point of the plate (plate coordinates, scene units, as the painting steps use them) shows
    // in the window now, and back.
    virtual glm::vec2 Plate_To_Window(glm::vec2 plate) const = 0;
    virtual glm::vec2 Window_To_Plate(glm::vec2 window) const = 0;
    // Pixels per scene unit of pointer movement (the touch surface's height / 10).
    virtual float Get_Pixels_Per_Unit() const = 0;

protected:
    ~Bot_Hands() = default;
};

// How the bot plays one kind of step. The driver makes one strategy per step it meets (by the step's
// registered type name, Level_Section::Get_Section_Name) and calls Act once a frame while that step is
// current and the game is playing. A strategy decides from what the step and the screen show, never from
// the wall clock, so a run with a fixed frame time repeats exactly.
class Bot_Strategy {
public:
    virtual ~Bot_Strategy() = default;
    virtual void Act(Level_Section& step, Bot_Hands& hands) = 0;

    // Why the strategy cannot finish its step, once it has found so (empty until then). The driver
    // then stops the run with an error line and a non-zero exit rather than trying for ever.
    const std::string& Get_Give_Up_Reason() const { return Give_Up_Reason; }

protected:
    void Give_Up(std::string reason) { Give_Up_Reason = std::move(reason); }

private:
    std::string Give_Up_Reason;
};

// Strategies by step type name, like the component types. Each strategy file registers itself from its
// folder's Register_Bot_Strategies list (game/bot/Bot_Strategies.cpp).
class Bot_Strategy_Registry {
public:
    using Factory = std::function<std::unique_ptr<Bot_Strategy>()>;

    static void Register(const std::string& step_type_name, Factory make);
    // Null when no strategy knows the step kind (the driver then presses any HUD button shown).
    static std::unique_ptr<Bot_Strategy> Make(const std::string& step_type_name);
};

} // namespace Frosting
