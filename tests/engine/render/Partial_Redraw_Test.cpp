// A camera with a sprite frame redraws only where sprites changed, and the picture is texel for texel a
// whole redraw's (the renderer's own check compares every partial redraw with one), on sprites of many
// colours with soft edges, so draw order shows, while the frame and the camera turn together.
#include "Render_Fixture.h"

#include <random>

using namespace Engine;

namespace {

// Lays 300 soft discs under Group and views them through an orthographic camera that is Group's
// sibling under Step, so Turn can give both the same spin and leave the discs where they were in
// the picture.
struct Partial_Redraw_Test : Render_Fixture {
    std::shared_ptr<Render_Target> Layer = Target(128, 128);
    Scene_Object* Step = nullptr;
    Scene_Object* Group = nullptr;
    Camera* Camera_Of_Layer = nullptr;
    // The fixed seed gives the same discs and the same picks on each run, so a failure can be
    // repeated.
    std::mt19937 Random{7};
    std::shared_ptr<Sprite> Soft_Disc = Shape(e_Sprite_Shape::Disc, 0.24f, 32);

    void SetUp() override {
        Render_Fixture::SetUp();
        Renderer->Get_Options().Partial_Redraws = true;
        Renderer->Get_Options().Check_Partial_Redraws = true;
        Soft_Disc->Softness = 0.4f;
        Step = Scene->Create_Object("Step");
        Step->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        Group = Step->Create_Child("Group");
        // Bit 8 of the mask matches the layer 8 that Lay gives each disc.
        Camera_Of_Layer = Ortho_Camera(Layer, 2.0f, 1u << 8);
        Camera_Of_Layer->Get_Object().Set_Parent(Step, false);
        // Set after the parenting, so the offset counts in Step's space.
        Camera_Of_Layer->Get_Node().Set_Local_Position({0.0f, 0.0f, 2.0f});
        Camera_Of_Layer->Sprite_Frame = Group;
        for (int i = 0; i < 300; ++i)
            Lay();
    }
    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(Random); }
    Scene_Object* Lay() {
        Scene_Object* drop = Group->Create_Child("Drop");
        drop->Set_Layer(8);
        // Centres stay inside the view's half height of 2, but a disc of size 0.24 at scale 2
        // reaches 0.24 from its centre, so one at 1.8 ends at 2.04 and is cut by the edge.
        drop->Get_Node().Set_Local_Position({Uniform(-1.8f, 1.8f), Uniform(-1.8f, 1.8f), 0.0f});
        drop->Get_Node().Set_Local_Scale(glm::vec3(Uniform(0.5f, 2.0f)));
        auto* renderer = drop->Add_Component<Sprite_Renderer>();
        renderer->Set_Sprite(Soft_Disc);
        renderer->Set_Color(Color(Uniform(0.0f, 1.0f), Uniform(0.0f, 1.0f), Uniform(0.0f, 1.0f), 1.0f));
        return drop;
    }
    // Group must have a child, as the count is the divisor. Two calls may pick the same disc.
    Scene_Object* Any_Drop() { return Group->Get_Child(Random() % Group->Get_Child_Count()); }
    void Turn(float degrees) {
        for (Scene_Object* object : {Group, &Camera_Of_Layer->Get_Object()}) {
            const glm::vec3 euler = object->Get_Node().Get_Local_Euler();
            object->Get_Node().Set_Local_Euler({euler.x, euler.y, euler.z + degrees});
        }
    }
};

TEST_F(Partial_Redraw_Test, Changed_Drops_Alone_Are_Drawn_And_The_Picture_Is_A_Whole_Redraws) {
    Run.Run_Frame();
    const Render_Stats start = Renderer->Get_Total_Stats();
    for (int frame = 0; frame < 60; ++frame) {
        Turn(7.0f);
        Scene_Object* grown = Any_Drop();
        grown->Get_Node().Set_Local_Scale(grown->Get_Node().Get_Local_Scale() + glm::vec3(0.05f));
        Any_Drop()->Get_Node().Set_Local_Position({Uniform(-1.8f, 1.8f), Uniform(-1.8f, 1.8f), 0.0f});
        Any_Drop()->Get_Component<Sprite_Renderer>()->Set_Color(Color(1.0f, 0.2f, 0.1f, 0.8f));
        Lay();
        // Sixty discs are added and twenty destroyed (frames 0, 3 and so on to 57), so the group
        // grows from 300 to 340.
        if (frame % 3 == 0) Any_Drop()->Destroy();
        Run.Run_Frame();
        // A whole redraw would draw about 300 or more, so a count under 150 shows that only a part
        // was drawn.
        EXPECT_LT(Renderer->Get_Frame_Stats().Sprites, 150u) << "frame " << frame;
    }
    const Render_Stats end = Renderer->Get_Total_Stats();
    // Up to ten of the sixty frames may still be whole redraws.
    EXPECT_GE(end.Partial_Redraws - start.Partial_Redraws, 50u);
    EXPECT_EQ(end.Partial_Redraws_Checked - start.Partial_Redraws_Checked,
              end.Partial_Redraws - start.Partial_Redraws);
    EXPECT_EQ(end.Partial_Redraw_Faults, 0u);
}

TEST_F(Partial_Redraw_Test, Turning_The_Frame_With_The_Camera_Draws_Nothing) {
    Run.Run_Frame();
    const std::uint64_t renders = Camera_Of_Layer->Get_Render_Count();
    for (int frame = 0; frame < 20; ++frame) {
        Turn(3.3f);
        Run.Run_Frame();
        EXPECT_EQ(Renderer->Get_Frame_Stats().Sprites, 0u) << "frame " << frame;
    }
    EXPECT_EQ(Camera_Of_Layer->Get_Render_Count(), renders);
    // Turning the camera alone is a new view: a whole redraw.
    const glm::vec3 euler = Camera_Of_Layer->Get_Node().Get_Local_Euler();
    Camera_Of_Layer->Get_Node().Set_Local_Euler({euler.x, euler.y, euler.z + 10.0f});
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Sprites, 300u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Partial_Redraws, 0u);
}

TEST_F(Partial_Redraw_Test, A_Target_Drawn_By_Someone_Else_Is_Redrawn_Whole) {
    Run.Run_Frame();
    Camera* other = Ortho_Camera(Layer, 2.0f, 0u);
    // On demand, this camera clears the layer once and stays out of later frames, which lets the
    // layer return to partial redraws below.
    other->Render_Mode = e_Camera_Render_Mode::On_Demand;
    other->Render_Once(); // a clear
    // This move alone would need only a partial redraw, so the 300 sprites below come from the
    // other camera's clear.
    Any_Drop()->Get_Node().Set_Local_Position({0.0f, 0.0f, 0.0f});
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Sprites, 300u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Partial_Redraws, 0u);
    Any_Drop()->Get_Node().Set_Local_Position({0.5f, 0.5f, 0.0f});
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Get_Frame_Stats().Partial_Redraws, 1u);
    EXPECT_EQ(Renderer->Get_Total_Stats().Partial_Redraw_Faults, 0u);
}

} // namespace
