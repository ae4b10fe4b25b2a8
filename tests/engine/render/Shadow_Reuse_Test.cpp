// The light's shadow map is drawn again only when the light or an opaque mesh in view changed: a frame
// that redraws for a sprite's sake reuses it, and its picture is the one a fresh map gives.
#include "Render_Fixture.h"

using namespace Engine;

namespace {

// SetUp ends with one drawn frame, so a test's first own frame already has an earlier shadow map
// to fall back on. The tests then change one thing at a time and read the figures of the frame
// that follows.
struct Shadow_Reuse_Test : Render_Fixture {
    std::shared_ptr<Render_Target> Picture = Target(64, 64);
    Scene_Object* Sun = nullptr;
    Mesh_Renderer* Box = nullptr;
    Sprite_Renderer* Marker = nullptr;

    void SetUp() override {
        Render_Fixture::SetUp();
        Top_Down_Camera(Picture);
        Sun = &Add_Sun({-60.0f, 0.0f, 0.0f})->Get_Object();
        Lit_Mesh(Procedural_Mesh::Plane({4.0f, 4.0f}), {0.0f, 0.0f, 0.0f});
        Box = Lit_Mesh(Procedural_Mesh::Box({0.5f, 0.5f, 0.5f}), {1.0f, 1.0f, 1.0f});
        // A sprite is no opaque mesh, so recolouring it changes the picture but not the shadow
        // map. It lies flat at height 2, above the box, turned to face the camera overhead.
        Marker = Sprite_At(Shape(e_Sprite_Shape::Disc, 0.3f, 16), {-1.5f, -1.5f});
        Marker->Get_Node().Set_Local_Position({-1.5f, 2.0f, -1.5f});
        Marker->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Run.Run_Frame();
    }
    Cpu_Image Frame_With_Marker(Color color) {
        Marker->Set_Color(color);
        Run.Run_Frame();
        return Renderer->Read_Back_Synchronous(*Picture, 1);
    }
};

TEST_F(Shadow_Reuse_Test, A_Sprites_Change_Reuses_The_Map_And_Looks_As_A_Fresh_One) {
    const Cpu_Image reused = Frame_With_Marker(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Renderer->Get_Frame_Stats().Cameras_Rendered, 1u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 0u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Maps_Reused, 1u);
    // With reuse off, the same red picture is made again from a new map. The green frame comes
    // first so that going back to red is a real change to the scene.
    Renderer->Get_Options().Reuse_Shadow_Maps = false;
    Frame_With_Marker(Color(0.0f, 1.0f, 0.0f, 1.0f));
    const Cpu_Image fresh = Frame_With_Marker(Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 1u);
    EXPECT_TRUE(reused.Get_Level(0).Texels == fresh.Get_Level(0).Texels);
}

TEST_F(Shadow_Reuse_Test, A_Moved_Caster_Or_A_Turned_Light_Draws_It_Again) {
    Box->Get_Node().Set_Local_Position({0.5f, 1.0f, 1.0f});
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 1u);
    Sun->Get_Node().Set_Local_Euler({-70.0f, 0.0f, 0.0f});
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 1u);
    // The box stays in view and only stops casting, which must count as a change to the map too.
    Box->Set_Cast_Shadows(false);
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 1u);
    // The figures are per frame: after three frames with one pass each, a change of colour alone
    // brings the count back to 0.
    Frame_With_Marker(Color(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(Renderer->Get_Frame_Stats().Shadow_Passes, 0u);
}

} // namespace
