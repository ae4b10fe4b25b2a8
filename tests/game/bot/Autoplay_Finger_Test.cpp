// The bot's finger follows the pointer events the platform reports, whoever sent them, through the real
// event path (a headless window): a release of its pointer by another source lifts it, another pointer's
// release ends its touch too, and a press of its pointer elsewhere puts it down there.
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Platform_Window.h"
#include "game/bot/Autoplay_Bot.h"

#include <gtest/gtest.h>

namespace Frosting_Test {
namespace {

using Engine::e_Pointer_Action;
using Frosting::Autoplay_Bot;

struct Autoplay_Finger : ::testing::Test {
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Autoplay_Bot* Bot = nullptr;
    void SetUp() override {
        ASSERT_NE(Engine::Install_Platform(Runtime, Engine::Window_Options{.Headless = true}), nullptr);
        Bot = &Frosting::Install_Autoplay(Runtime); // no game: the driver itself does nothing
    }
};

TEST_F(Autoplay_Finger, Follows_The_Events_It_Sees_From_Any_Source) {
    Bot->Press({100.0f, 200.0f});
    Runtime.Run_Frame();
    ASSERT_TRUE(Bot->Is_Finger_Down());
    EXPECT_FALSE(Bot->Move_Towards({400.0f, 200.0f}));
    Runtime.Run_Frame();
    EXPECT_TRUE(Bot->Is_Finger_Down()) << "its own events keep it down";

    // An input script lifts the bot's pointer: moves of a lifted pointer would reach nothing.
    Engine::Push_Pointer_Event(e_Pointer_Action::Up, Autoplay_Bot::Finger, Bot->Get_Finger_At());
    Runtime.Run_Frame();
    EXPECT_FALSE(Bot->Is_Finger_Down());
    EXPECT_FALSE(Bot->Move_Towards({400.0f, 200.0f})) << "a lifted finger does not move";

    // The mouse is pressed and released while the bot's finger is down: the step saw a touch end.
    Bot->Press({100.0f, 200.0f});
    Runtime.Run_Frame();
    ASSERT_TRUE(Bot->Is_Finger_Down());
    Engine::Push_Pointer_Event(e_Pointer_Action::Down, Engine::Mouse_Pointer_Id, {300.0f, 300.0f});
    Engine::Push_Pointer_Event(e_Pointer_Action::Up, Engine::Mouse_Pointer_Id, {300.0f, 300.0f});
    Runtime.Run_Frame();
    EXPECT_FALSE(Bot->Is_Finger_Down());

    // Another source presses the bot's pointer: the finger is down where that press was.
    Engine::Push_Pointer_Event(e_Pointer_Action::Down, Autoplay_Bot::Finger, {250.0f, 600.0f});
    Runtime.Run_Frame();
    EXPECT_TRUE(Bot->Is_Finger_Down());
    EXPECT_NEAR(Bot->Get_Finger_At().x, 250.0f, 1.0f);
    EXPECT_NEAR(Bot->Get_Finger_At().y, 600.0f, 1.0f);
    EXPECT_FALSE(Bot->Has_Given_Up());
}

} // namespace
} // namespace Frosting_Test
