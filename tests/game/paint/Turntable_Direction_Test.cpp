// The shipped turntable turns the same way as a level's plate: the plate hangs under a frame mirrored in
// z (so its angles grow clockwise seen from above, as the painting steps expect), and so does the
// turntable; under an unmirrored frame the same angle would turn it the other way, and a spin would
// show plate and turntable turning against each other.
#include "tests/game/support/Frame_Fixture.h"

#include "game/base/Tazu.h"
#include "game/play/Game_Elements.h"
#include "game/play/Turntable.h"

#include <glm/geometric.hpp>

namespace Frosting_Test {
namespace {

struct Turntable_Direction : Frame_Fixture {};

TEST_F(Turntable_Direction, Turns_With_The_Plate) {
    Use_Main_Content = true;
    Launch();
    Frames(1);
    ASSERT_TRUE(Frosting::Tazu::Game_Elements && Frosting::Tazu::Game_Elements->Turntable);
    Frosting::Turntable& turntable = *Frosting::Tazu::Game_Elements->Turntable;
    // A plate as the levels hang it.
    Engine::Scene& level = Runtime->Get_Scenes().Create_Scene("Plate_Level");
    Engine::Scene_Object* frame = level.Create_Object("Plate_Frame");
    frame->Get_Node().Set_Local_Scale({1.0f, 1.0f, -1.0f});
    Engine::Scene_Object* plate = frame->Create_Child("Plate");
    for (float angle : {30.0f, 90.0f, 200.0f}) {
        turntable.Set_Rotation(angle, false);
        plate->Get_Node().Set_Local_Euler({0.0f, angle, 0.0f});
        const glm::vec3 on_turntable =
            glm::vec3(turntable.Get_Node().Get_World_Matrix() * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        const glm::vec3 on_plate =
            glm::vec3(plate->Get_Node().Get_World_Matrix() * glm::vec4(1.0f, 0.0f, 0.0f, 0.0f));
        EXPECT_NEAR(glm::distance(glm::normalize(on_turntable), glm::normalize(on_plate)), 0.0f, 1e-4f)
            << angle;
    }
}

} // namespace
} // namespace Frosting_Test
