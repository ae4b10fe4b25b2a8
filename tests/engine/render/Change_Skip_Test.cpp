#include "Render_Fixture.h"

using namespace Engine;

namespace {

// An off-screen camera that sees nothing changed issues no draw and keeps its picture.
struct Change_Skip_Test : Render_Fixture {
    std::shared_ptr<Render_Target> Paint = Target(16, 16);
    Camera* Paint_Camera = nullptr;
    Sprite_Renderer* Drop = nullptr;
    void SetUp() override {
        Render_Fixture::SetUp();
        Paint_Camera = Ortho_Camera(Paint, 2.0f, 1u << 8);
        Drop = Sprite_At(Shape(e_Sprite_Shape::Disc, 1.0f, 16), {0.0f, 0.0f}, Color(1.0f), 8);
        Run.Run_Frame();
    }
    std::uint64_t Draws_Next_Frame() {
        Run.Run_Frame();
        return Renderer->Get_Frame_Stats().Draw_Calls;
    }
};

TEST_F(Change_Skip_Test, Nothing_Changed_Means_No_Draw) {
    EXPECT_EQ(Draws_Next_Frame(), 0u);
    EXPECT_EQ(Draws_Next_Frame(), 0u);
    EXPECT_EQ(Renderer->Get_Frame_Stats().Cameras_Skipped, 1u);
    EXPECT_EQ(Paint_Camera->Get_Render_Count(), 1u);
    EXPECT_EQ(Renderer->Read_Back(*Paint).Get_Texel(8, 8).a, 255) << "the picture stays";
}

TEST_F(Change_Skip_Test, Each_Kind_Of_Change_On_Its_Layers_Redraws_Once) {
    auto material = std::make_shared<Material>(Find_Builtin_Shader("Sprite"));
    Drop->Set_Material(material);
    EXPECT_GT(Draws_Next_Frame(), 0u);
    ASSERT_EQ(Draws_Next_Frame(), 0u);
    struct Change {
        const char* Name;
        std::function<void()> Make;
    };
    auto other = Target(16, 16);
    const Change changes[] = {
        {"pose",
         [&] {
             Drop->Get_Node().Set_Local_Position({0.5f, 0.0f, 0.0f});
         }},
        {"sprite colour", [&] { Drop->Set_Color(Color(1, 0, 0, 1)); }},
        {"material property", [&] { material->Set_Color("_BaseColor", Color(0.5f)); }},
        {"activation", [&] { Drop->Get_Object().Set_Active(false); }},
        {"new object on the layer",
         [&] {
             Sprite_At(Drop->Get_Sprite(), {1.0f, 1.0f}, Color(1.0f), 8);
         }},
        {"camera pose",
         [&] {
             Paint_Camera->Get_Node().Set_Local_Euler({0.0f, 0.0f, 30.0f});
         }},
        {"camera setting", [&] { Paint_Camera->Orthographic_Half_Height = 3.0f; }},
        {"clear colour", [&] { Paint_Camera->Clear_Color = Color(0, 0, 1, 1); }},
        {"culling mask", [&] { Paint_Camera->Culling_Mask = 1u << 9; }},
        {"target", [&] { Paint_Camera->Target = other; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        change.Make();
        const std::uint64_t before = Paint_Camera->Get_Render_Count();
        Run.Run_Frame();
        EXPECT_EQ(Paint_Camera->Get_Render_Count(), before + 1);
        EXPECT_EQ(Draws_Next_Frame(), 0u) << "and then rests again";
    }
}

TEST_F(Change_Skip_Test, Changes_Elsewhere_Do_Not_Redraw) {
    Sprite_Renderer* elsewhere = Sprite_At(Drop->Get_Sprite(), {0.0f, 0.0f}, Color(1.0f), 3);
    Run.Run_Frame();
    const std::uint64_t renders = Paint_Camera->Get_Render_Count();
    elsewhere->Get_Node().Set_Local_Position({1.0f, 0.0f, 0.0f});
    elsewhere->Set_Color(Color(0, 1, 0, 1));
    Run.Run_Frame();
    EXPECT_EQ(Paint_Camera->Get_Render_Count(), renders);
}

TEST_F(Change_Skip_Test, A_Target_Drawn_By_Another_Camera_Is_Redrawn_By_Its_Own) {
    // The guide pattern: another camera renders once into the same target; the every-frame camera
    // must put its own picture back.
    Camera* guide = Ortho_Camera(Paint, 2.0f, 1u << 9);
    guide->Render_Mode = e_Camera_Render_Mode::On_Demand;
    guide->Render_Once();
    EXPECT_EQ(Renderer->Read_Back(*Paint).Get_Texel(8, 8).a, 0);
    Run.Run_Frame();
    EXPECT_EQ(Renderer->Read_Back(*Paint).Get_Texel(8, 8).a, 255);
}

TEST_F(Change_Skip_Test, A_Material_Sampling_A_Re_Rendered_Target_Counts_As_Changed) {
    // A second off-screen camera shows the first one's target through a material on layer 4.
    auto shown = Target(16, 16);
    Camera* viewer = Ortho_Camera(shown, 2.0f, 1u << 4);
    viewer->Depth = 1; // after the paint camera
    auto material = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
    material->Set_Render_Target("_MainTex", Paint);
    Scene_Object* screen = Scene->Create_Object("Screen");
    screen->Set_Layer(4);
    screen->Get_Node().Set_Local_Scale({4.0f, 4.0f, 1.0f});
    auto* quad = screen->Add_Component<Mesh_Renderer>();
    quad->Set_Mesh(Procedural_Mesh::Quad());
    quad->Set_Material(0, material);
    Run.Run_Frame();
    const std::uint64_t renders = viewer->Get_Render_Count();
    Run.Run_Frame();
    EXPECT_EQ(viewer->Get_Render_Count(), renders) << "nothing changed";
    Drop->Set_Color(Color(1, 0, 0, 1)); // only the paint layer's content changes
    Run.Run_Frame();
    EXPECT_EQ(viewer->Get_Render_Count(), renders + 1);
    EXPECT_EQ(Renderer->Read_Back(*shown).Get_Texel(8, 8), glm::u8vec4(255, 0, 0, 255));
}

TEST_F(Change_Skip_Test, An_Unchanged_Window_Is_Neither_Drawn_Nor_Presented) {
    Scene_Object* view = Scene->Create_Object("View");
    view->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
    view->Add_Component<Camera>()->Culling_Mask = 1u << 8;
    EXPECT_GT(Draws_Next_Frame(), 0u);
    EXPECT_EQ(Draws_Next_Frame(), 0u);
    Renderer->Get_Canvas().Draw_Quad(nullptr, {0, 0}, {10, 10}, Color(1.0f));
    EXPECT_GT(Draws_Next_Frame(), 0u) << "a canvas quad appeared";
    Renderer->Get_Canvas().Draw_Quad(nullptr, {0, 0}, {10, 10}, Color(1.0f));
    EXPECT_EQ(Draws_Next_Frame(), 0u) << "the same quad again";
}

} // namespace
