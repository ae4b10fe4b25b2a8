#pragma once
#include "game/bot/Bot_Strategy.h"
#include "game/play/Level_Section.h"

#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace Frosting_Test {

// Hands for a strategy under test: what it does goes straight to the step as the touch pipeline would
// deliver it (a press, the finger's movements, a release; taps are written down), at a finger speed of
// Speed pixels a call, on a 540 x 960 window whose plate centre shows at its middle.
class Fake_Hands final : public Frosting::Bot_Hands {
public:
    Frosting::Level_Section* Step = nullptr;
    float Speed = 40.0f;
    float Pixels_Per_Unit = 96.0f;
    double Time = 0.0;
    std::vector<std::string> Taps;
    std::function<void(const std::string&)> On_Tap; // what a tap on the named object does
    int Presses = 0;
    int Releases = 0;

    void Press(glm::vec2 at) override {
        ++Presses;
        Down = true;
        Finger = at;
        if (Step) Step->On_Pointer_Down(at);
    }
    bool Move_Towards(glm::vec2 target) override {
        const glm::vec2 to_go = target - Finger;
        const float length = glm::length(to_go);
        const glm::vec2 move = length <= Speed ? to_go : to_go * (Speed / length);
        Finger += move;
        if (Step && length > 0.0f) Step->On_Drag(move);
        return length <= Speed;
    }
    void Release() override {
        ++Releases;
        Down = false;
        if (Step) Step->On_Pointer_Up(Finger);
    }
    void Tap_Object(const Engine::Scene_Object& object) override;
    void Wait(int) override {}
    bool Is_Finger_Down() const override { return Down; }
    glm::vec2 Get_Finger_At() const override { return Finger; }
    double Get_Step_Time() const override { return Time; }
    glm::vec2 Plate_To_Window(glm::vec2 plate) const override {
        return glm::vec2(270.0f, 480.0f) + plate * 60.0f;
    }
    glm::vec2 Window_To_Plate(glm::vec2 window) const override {
        return (window - glm::vec2(270.0f, 480.0f)) / 60.0f;
    }
    float Get_Pixels_Per_Unit() const override { return Pixels_Per_Unit; }

private:
    bool Down = false;
    glm::vec2 Finger{0.0f};
};

} // namespace Frosting_Test
