// The paint cursor as content lays it out: default look shown, error look and countdown ring hidden,
// and a ring whose material draws an arc of "_Arc2" degrees.
#include "Tools_Content_Fixture.h"

#include "engine/render/Shader.h"
#include "engine/render/Sprite_Renderer.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Paint_Cursor.h"

using namespace Frosting;
using Frosting_Test::Paint_Content_Scene;

namespace {

TEST_F(Paint_Content_Scene, Cursor_Template_Has_Two_Looks_And_A_Hidden_Countdown_Ring) {
    Engine::Scene_Object* object = Instantiate("Paint_Cursor");
    ASSERT_NE(object, nullptr);
    auto* cursor = object->Get_Component<Paint_Cursor>();
    // Stops the test on a missing part, since the lines below dereference all three references.
    ASSERT_TRUE(cursor && cursor->Default_Cursor && cursor->Error_Cursor && cursor->Cursor_Progress_Bar);
    EXPECT_TRUE(cursor->Default_Cursor->Is_Active_Self());
    EXPECT_FALSE(cursor->Error_Cursor->Is_Active_Self());
    // Each look needs at least one sprite renderer on itself or below it, or switching to it would
    // show nothing.
    for (const Engine::Scene_Object* look : {cursor->Default_Cursor.Get(), cursor->Error_Cursor.Get()})
        EXPECT_FALSE(look->Get_Components_In_Children<Engine::Sprite_Renderer>().empty()) << look->Name;

    Cursor_Progress_Bar& ring = *cursor->Cursor_Progress_Bar;
    EXPECT_FALSE(ring.Get_Object().Is_Active_Self());
    EXPECT_EQ(ring.Get_Object().Get_Parent(), object) << "the ring sits on the cursor";
    ASSERT_TRUE(ring.Progress_Fill);
    // Taken before the countdown starts, so the last arc check can still read this material after
    // the fill has moved to one of its own.
    const auto shared = ring.Progress_Fill->Get_Material();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->Get_Shader(), Engine::Find_Builtin_Shader("Sprite_Arc"));
    EXPECT_FLOAT_EQ(shared->Get_Float("_Arc2"), 360.0f);

    cursor->Set_Error_Cursor();
    ring.Show(0.25f);
    // Half of the 0.25 s countdown: 0.125 / 0.25 of 360 degrees leaves an arc of 180.
    Run_Seconds(0.125);
    EXPECT_NEAR(ring.Progress_Fill->Get_Material()->Get_Float("_Arc2"), 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(shared->Get_Float("_Arc2"), 360.0f) << "the shared ring material keeps its arc";
    // Brings the total to 0.375 s, well past the 0.25 s countdown, so the ring must have hidden
    // itself without a further call.
    Run_Seconds(0.25);
    EXPECT_FALSE(ring.Get_Object().Is_Active_Self());
    Expect_No_Errors();
}

} // namespace
