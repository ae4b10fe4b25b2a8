#include "Render_Fixture.h"

#include <string>

using namespace Engine;

namespace {

// A window camera over a lit box, with a sprite on an overlay layer passing behind and beside the box,
// and a canvas quad that changes every frame (as a menu's animation does).
struct Window_Picture_Test : Render_Fixture {
    static constexpr int Overlay_Layer = 1;
    Camera* View = nullptr;
    Mesh_Renderer* Block = nullptr;
    Sprite_Renderer* Spark = nullptr;
    int Frame = 0;

    void SetUp() override {
        Render_Fixture::SetUp();
        View = Ortho_Camera(nullptr, 2.0f);
        View->Clear_Color = Color(0.2f, 0.3f, 0.4f, 1.0f);
        View->Overlay_Mask = 1u << Overlay_Layer;
        Add_Sun({-50.0f, 30.0f, 0.0f});
        Block = Lit_Mesh(Procedural_Mesh::Box(glm::vec3(1.2f)), {0.0f, 0.0f, 0.0f});
        Block->Get_Node().Set_Local_Euler({20.0f, 30.0f, 0.0f});
        // Behind the box's front (z below its near faces), so the box hides part of it.
        Spark = Sprite_At(Shape(e_Sprite_Shape::Disc, 0.8f), {-0.5f, 0.2f}, Color(1.0f, 0.9f, 0.2f, 1.0f),
                          Overlay_Layer);
        Spark->Get_Node().Set_Local_Position({-0.5f, 0.2f, -0.2f});
    }

    // One frame whose canvas differs from the last one's; the frame's render figures.
    Render_Stats Next_Frame() {
        ++Frame;
        Renderer->Get_Canvas().Draw_Quad(nullptr, {0.0f, 0.0f}, {8.0f, 8.0f},
                                         Color(static_cast<float>(Frame % 2), 0.5f, 0.5f, 1.0f));
        Run.Run_Frame();
        return Renderer->Get_Frame_Stats();
    }

    // The window as drawn against the camera's whole view drawn on its own: texel for texel the same.
    void Expect_Window_Shows_The_View() {
        const Cpu_Image window = Renderer->Capture_Window();
        const Cpu_Image view = Renderer->Capture_Camera(*View, {window.Get_Width(), window.Get_Height()});
        ASSERT_FALSE(window.Is_Empty());
        ASSERT_EQ(window.Get_Width(), view.Get_Width());
        ASSERT_EQ(window.Get_Height(), view.Get_Height());
        const auto& a = window.Get_Level(0).Texels;
        const auto& b = view.Get_Level(0).Texels;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            differing += a[i] != b[i];
        EXPECT_EQ(differing, 0u);
    }
};

TEST_F(Window_Picture_Test, A_Still_View_Is_Drawn_Once_More_Then_Copied_With_Its_Overlay) {
    Next_Frame(); // the view changed: drawn straight into the window
    Render_Stats stats = Next_Frame();
    EXPECT_EQ(stats.Cameras_Rendered, 1u) << "drawn into the kept picture";
    EXPECT_EQ(stats.Window_Pictures_Reused, 0u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("copy " + std::to_string(i));
        // The overlay moves each frame; the rest of the view stands still.
        Spark->Get_Node().Set_Local_Position({-0.5f + 0.3f * static_cast<float>(i), 0.2f, -0.2f});
        stats = Next_Frame();
        EXPECT_EQ(stats.Window_Pictures_Reused, 1u);
        EXPECT_EQ(stats.Cameras_Rendered, 0u);
        EXPECT_EQ(stats.Meshes, 0u) << "the box is not drawn again";
        EXPECT_EQ(stats.Sprites, 1u) << "the overlay is";
        EXPECT_EQ(stats.Presented, 1u);
        Expect_Window_Shows_The_View();
    }
}

TEST_F(Window_Picture_Test, Any_Change_To_The_View_Draws_It_Again) {
    struct Change {
        const char* Name;
        std::function<void()> Make;
    };
    const Change changes[] = {
        {"mesh pose",
         [&] {
             Block->Get_Node().Set_Local_Euler({20.0f, 60.0f, 0.0f});
         }},
        {"material", [&] { Lit_Material->Set_Color("_BaseColor", Color(1.0f, 0.5f, 0.5f, 1.0f)); }},
        {"light", [&] { Renderer->Get_Light()->Intensity = 0.6f; }},
        {"camera", [&] { View->Orthographic_Half_Height = 2.5f; }},
        {"overlay mask", [&] { View->Overlay_Mask = 0; }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        Next_Frame();
        Next_Frame();
        ASSERT_EQ(Next_Frame().Window_Pictures_Reused, 1u) << "standing still before the change";
        change.Make();
        const Render_Stats stats = Next_Frame();
        EXPECT_EQ(stats.Window_Pictures_Reused, 0u);
        EXPECT_EQ(stats.Cameras_Rendered, 1u);
        Expect_Window_Shows_The_View();
    }
}

TEST_F(Window_Picture_Test, Switched_Off_Every_Frame_Draws_The_View) {
    Renderer->Get_Options().Keep_Window_Picture = false;
    for (int i = 0; i < 4; ++i) {
        const Render_Stats stats = Next_Frame();
        EXPECT_EQ(stats.Window_Pictures_Reused, 0u);
        EXPECT_EQ(stats.Cameras_Rendered, 1u);
    }
}

} // namespace
