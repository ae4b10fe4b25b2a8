/*
 * Plays through short lists of test levels and checks which scene the level counter selects. In
 * each round the level is played to its end before Next is pressed, which moves the counter on.
 * One test follows the counter past the end of the list, the other a reload of the same scene.
 */
#include "tests/game/support/Frame_Fixture.h"

namespace Frosting_Test {
namespace {

using Frosting::Tazu;

struct Level_List_Test : Frame_Fixture {};

TEST_F(Level_List_Test, The_Counter_Wraps_Around_The_List_While_It_Keeps_Growing) {
    Levels = {"Level_0", "Level_1", "Level_2"};
    for (const auto& name : Levels)
        Add_Level(name);
    Launch();
    Frames(3);
    const char* expected[] = {"Level_0", "Level_1", "Level_2", "Level_0", "Level_1"};
    // The scene is the counter modulo 3: counter 3 gives Level_0 again, 4 gives Level_1.
    for (int index = 0; index < 5; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Tazu::Game_Control->Current_Level_Index, index);
        EXPECT_EQ(Tazu::Game_Control->Get_Current_Level_Scene_Name(), expected[index]);
        Play_Level_Through();
        EXPECT_EQ(Tazu::Game_Control->Current_Scene_Name, expected[index]);
        EXPECT_EQ(Tazu::Level_Control->Get_Object().Get_Scene().Get_Name(), expected[index]);
        Press_Next();
    }
}

// With one level the same scene is unloaded and loaded again; the new instance is the one linked.
TEST_F(Level_List_Test, A_One_Entry_List_Reloads_The_Same_Scene) {
    Levels = {"Only"};
    Add_Level("Only");
    Launch();
    Frames(3);
    Play_Level_Through();
    // Copied as a number, since the scene it names is unloaded before the comparison.
    const std::uint64_t first = Tazu::Level_Control->Get_Object().Get_Scene().Get_Handle_Id();
    Press_Next();
    Play_Level_Through();
    EXPECT_EQ(Runtime->Get_Scenes().Get_Scene_Count(), 2u); // the main scene and the new instance
    EXPECT_NE(Tazu::Level_Control->Get_Object().Get_Scene().Get_Handle_Id(), first);
    EXPECT_EQ(Tazu::Game_Control->Get_Current_Level_Scene(), &Tazu::Level_Control->Get_Object().Get_Scene());
}

} // namespace
} // namespace Frosting_Test
