#pragma once
#include "game/bot/Bot_Strategy.h"

#include <glm/vec2.hpp>

namespace Frosting_Test {

// What the strategy tests' fake hands share: the finger's state and the painting tests' canvas, the plate
// centre in the middle of a 540 x 960 window at 96 pixels a scene unit (a 960-pixel surface is 10 units).
class Canvas_Bot_Hands : public Frosting::Bot_Hands {
public:
    static constexpr float Pixels_Per_Unit = 96.0f;

    explicit Canvas_Bot_Hands(glm::vec2 finger = glm::vec2(0.0f)) : At(finger) {}

    bool Down = false;
    glm::vec2 At;

    bool Is_Finger_Down() const override { return Down; }
    glm::vec2 Get_Finger_At() const override { return At; }
    double Get_Step_Time() const override { return 0.0; }
    glm::vec2 Plate_To_Window(glm::vec2 plate) const override { return Centre() + plate * Pixels_Per_Unit; }
    glm::vec2 Window_To_Plate(glm::vec2 window) const override {
        return (window - Centre()) / Pixels_Per_Unit;
    }
    float Get_Pixels_Per_Unit() const override { return Pixels_Per_Unit; }

protected:
    ~Canvas_Bot_Hands() = default;
    static glm::vec2 Centre() { return {270.0f, 480.0f}; }
};

} // namespace Frosting_Test
