// The cake top as the plate shader draws it, seen from straight above on the real offscreen context:
// what the paint layers hold is drawn where it belongs and in its order, with relief, and drawing it
// changes nothing the coverage measure reads.
#include "Plate_Look_Fixture.h"

namespace Frosting_Test {
namespace {

TEST_F(Plate_Look, Drawing_The_Plate_Changes_No_Coverage_Texel) {
    auto* step = Add_Paint_Step<Probe_Paint>("Probe");
    step->Guided_Painting = false;
    Start_Level();
    Frames(1);
    for (const glm::vec2 at : {glm::vec2(0.3f, 0.2f), glm::vec2(-0.9f, 0.6f), glm::vec2(1.1f, -1.2f)})
        Add_Shape(*step->Brush_Group, e_Sprite_Shape::Disc, {0.7f, 0.7f}, at);
    Frames(1);
    step->Is_Paint_Completed();
    const float measured = step->Get_Current_Complete_Ratio();
    const Engine::Cpu_Image layer = Read(Settings->Paint_Layers[0]);
    ASSERT_GT(measured, 0.0f);

    // The same drops, now also drawn on the top by the plate shader, by the plain lit material, and by
    // the plate shader again: the layer's texels and the measure are the same each time.
    Add_Look_Camera();
    for (const auto& material : {Settings->Plate_Paint_Regular, Library->Get<Engine::Material>("Cake_Top"),
                                 Settings->Plate_Paint_Regular}) {
        Plate->Set_Plate_Material(material);
        Frames(2);
        step->Is_Paint_Completed();
        EXPECT_EQ(step->Get_Current_Complete_Ratio(), measured);
        const Engine::Cpu_Image again = Read(Settings->Paint_Layers[0]);
        ASSERT_EQ(again.Get_Level_Count(), layer.Get_Level_Count());
        for (int level = 0; level < layer.Get_Level_Count(); ++level)
            EXPECT_EQ(again.Get_Level(level).Texels, layer.Get_Level(level).Texels) << "level " << level;
    }
    Expect_No_Errors();
}

TEST_F(Plate_Look, A_Later_Layer_Is_Drawn_Over_An_Earlier_One) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Add_Shape(*Fill_Layer(0), e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    Add_Shape(*Fill_Layer(1), e_Sprite_Shape::Disc, {1.6f, 1.6f}, {0.0f, 0.0f});
    Show_Layer(0, {1.0f, 0.1f, 0.1f, 1.0f});
    Show_Layer(1, {0.1f, 0.1f, 1.0f, 1.0f}, 1.0f);
    const Engine::Cpu_Image image = Shot();
    const Engine::Color middle = At(image, 0.0f, 0.0f), outside = At(image, 1.4f, 0.0f);
    EXPECT_GT(middle.b, middle.r + 0.3f) << "the later, blue layer on top where both cover";
    EXPECT_GT(outside.r, outside.b + 0.3f) << "the earlier, red one where only it does";
    Expect_No_Errors();
}

TEST_F(Plate_Look, The_Guide_Goes_Under_The_Paint_That_Covers_It) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Add_Shape(*Fill_Target(3, Library->Get<Engine::Render_Target>("Guide_Layer")), e_Sprite_Shape::Square,
              {4.0f, 4.0f}, {0.0f, 0.0f});
    Add_Shape(*Fill_Layer(0), e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f}); // the half x < 0
    Show_Layer(0, {1.0f, 0.1f, 0.1f, 1.0f});
    const Engine::Cpu_Image unguided = Shot();
    Settings->Plate_Paint_Regular->Set_Int("_Guide_Active", 1);
    const Engine::Cpu_Image guided = Shot();
    Settings->Plate_Paint_Regular->Set_Int("_Guide_Active", 0);
    // Under the paint the guide does not show at all; where nothing is painted yet, its stripes do.
    float covered = 0.0f, open = 0.0f;
    for (float z = -1.5f; z <= 1.5f; z += 0.05f) {
        covered = std::max(covered, Distance(At(guided, -1.0f, z), At(unguided, -1.0f, z)));
        open = std::max(open, Distance(At(guided, 1.0f, z), At(unguided, 1.0f, z)));
    }
    EXPECT_LT(covered, 2.0f / 255.0f);
    EXPECT_GT(open, 0.1f);
    Expect_No_Errors();
}

TEST_F(Plate_Look, No_Paint_Is_Drawn_Outside_The_Cake_Top) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    // The whole canvas square is painted, corners beyond the round top included.
    Add_Shape(*Fill_Layer(0), e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    const Engine::Cpu_Image bare = Shot();
    Show_Layer(0, {1.0f, 0.1f, 0.1f, 1.0f});
    const Engine::Cpu_Image painted = Shot();
    EXPECT_GT(Distance(At(painted, 0.5f, 0.5f), At(bare, 0.5f, 0.5f)), 0.3f) << "the top is painted";
    // Beyond the top's edge (radius 2, a pixel of margin), on the cake's rim, the dish and the canvas
    // corners, the picture is the same with and without the paint.
    const float margin = 2.0f * Half_Extent / static_cast<float>(Size);
    int outside = 0;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            const float px =
                ((static_cast<float>(x) + 0.5f) / static_cast<float>(Size) * 2.0f - 1.0f) * Half_Extent;
            const float pz =
                ((static_cast<float>(y) + 0.5f) / static_cast<float>(Size) * 2.0f - 1.0f) * Half_Extent;
            if (std::hypot(px, pz) < 2.0f + margin) continue;
            ++outside;
            ASSERT_LT(Distance(painted.Get_Color(x, y), bare.Get_Color(x, y)), 1.5f / 255.0f)
                << "pixel " << x << ", " << y;
        }
    EXPECT_GT(outside, Size * Size / 3);
    Expect_No_Errors();
}

TEST_F(Plate_Look, Piped_Icing_Stands_Up_In_Relief) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Add_Shape(*Fill_Layer(0), e_Sprite_Shape::Disc, {2.0f, 2.0f}, {0.0f, 0.0f});
    Show_Layer(0, {1.0f, 0.75f, 0.85f, 1.0f});
    const Engine::Cpu_Image relief = Shot();
    const float shipped = Settings->Plate_Paint_Regular->Get_Float("_Icing_Relief", 0.0f);
    ASSERT_GT(shipped, 0.0f);
    Settings->Plate_Paint_Regular->Set_Float("_Icing_Relief", 0.0f);
    const Engine::Cpu_Image flat = Shot();
    Settings->Plate_Paint_Regular->Set_Float("_Icing_Relief", shipped);

    // Around the bead's edge (radius 1) the lit shoulder differs from a flat-shaded one; on its flat
    // middle and on the bare top beyond it, they are the same.
    float edge = 0.0f;
    for (int i = 0; i < 16; ++i) {
        const float a = static_cast<float>(i) * 0.3927f;
        for (const float r : {0.96f, 0.98f, 1.0f})
            edge = std::max(edge, Distance(At(relief, r * std::cos(a), r * std::sin(a)),
                                           At(flat, r * std::cos(a), r * std::sin(a))));
    }
    EXPECT_GT(edge, 0.08f);
    EXPECT_LT(Distance(At(relief, 0.1f, 0.1f), At(flat, 0.1f, 0.1f)), 2.0f / 255.0f);
    EXPECT_LT(Distance(At(relief, 1.6f, 0.0f), At(flat, 1.6f, 0.0f)), 2.0f / 255.0f);
    Expect_No_Errors();
}

} // namespace
} // namespace Frosting_Test
