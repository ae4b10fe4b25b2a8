// The guide: rendered once into the guide layer from the brush group's authored children, read back,
// shown on the plate, tested at the corrected pointer by one texel's red channel.
#include "Paint_Fixture.h"
#include "game/paint/Paint_Guide.h"

#include <cstdint>
#include <vector>

namespace Frosting_Test {
namespace {

using Engine::e_Sprite_Shape;

struct Paint_Guide : Paint_Fixture {
    Probe_Paint* Step = nullptr;
    // The step with a guide laid out by the given function under its brush group, started.
    void Start_With_Guide(const std::function<void(Engine::Scene_Object&)>& lay_out) {
        Step = Add_Paint_Step<Probe_Paint>("Probe");
        lay_out(*Step->Brush_Group);
        Start_Level();
    }
    bool On_Guide_At(glm::vec2 canvas) {
        Step->Update_Pointer_Position(canvas);
        Step->Update_Cursor_State();
        return Step->Get_Cursor_State();
    }
    bool Error_Look() const { return Step->Get_Paint_Cursor()->Error_Cursor->Is_Active_Self(); }
};

// The texel rule on a hand-made 4 x 4 guide (one texel per scene unit, rows from the bottom): only the
// red channel of the one full-resolution texel under the position counts, strictly above one half; a
// position off the picture, or any position of a guide never captured, may not paint.
TEST(Paint_Guide_Rule, Red_Of_The_Texel_Under_The_Plate_Position) {
    std::vector<std::uint8_t> texels(4 * 4 * 4, 0);
    const auto set = [&](int column, int row, glm::u8vec4 c) {
        for (int k = 0; k < 4; ++k)
            texels[static_cast<std::size_t>((row * 4 + column) * 4 + k)] = c[k];
    };
    set(0, 0, {255, 0, 0, 255});
    set(1, 0, {128, 0, 0, 255});
    set(2, 0, {127, 0, 0, 255});
    set(3, 0, {0, 255, 255, 255}); // everything but red
    set(0, 1, {255, 0, 0, 255});   // its right neighbour (1, 1) is off the guide
    set(3, 3, {255, 0, 0, 0});     // alpha plays no part in the texel rule
    const Frosting::Paint_Guide guide(Engine::Cpu_Image(4, 4, texels));
    struct Case {
        glm::vec2 At;
        bool Allowed;
    };
    for (const Case& c :
         {Case{{-1.5f, -1.5f}, true}, Case{{-0.5f, -1.5f}, true}, Case{{0.5f, -1.5f}, false},
          Case{{1.5f, -1.5f}, false}, Case{{-1.0001f, -0.5f}, true}, Case{{-1.0f, -0.5f}, false},
          Case{{-1.5f, 1.5f}, false}, Case{{1.5f, 1.5f}, true}, Case{{-2.0001f, -1.5f}, false},
          Case{{2.0f, 1.5f}, false}, Case{{1.5f, 2.0f}, false}, Case{{-1.5f, -2.0001f}, false}})
        EXPECT_EQ(guide.Allows_Paint_At(c.At), c.Allowed) << c.At.x << ", " << c.At.y;
    EXPECT_FALSE(Frosting::Paint_Guide().Allows_Paint_At({-1.5f, -1.5f}));
    // The boundary itself, which no 8-bit texel holds: exactly one half is off the guide.
    EXPECT_FALSE(Frosting::Paint_Guide::Is_Guide_Red(0.5f));
}

// Texel column u covers x from -2 + 4u / W to -2 + 4(u + 1) / W: a boundary belongs to the texel right of it.
TEST_F(Paint_Guide, Texel_Of_A_Canvas_Position) {
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({0.0f, 0.0f}, 512, 512), glm::ivec2(256, 256));
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({-2.0f, -2.0f}, 512, 512), glm::ivec2(0, 0));
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({-0.0078125f, 1.9999f}, 512, 512), glm::ivec2(255, 511));
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({-0.0001f, -0.0001f}, 512, 512), glm::ivec2(255, 255));
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({1.0f, -1.0f}, 256, 128), glm::ivec2(192, 32));
    // Off the layer, however far or not a number at all (a turn at an absurd rate): just outside it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({1.0e30f, -1.0e30f}, 512, 512), glm::ivec2(512, -1));
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({3.0e38f, 0.0f}, 512, 512), glm::ivec2(-1, 256)); // overflows
    EXPECT_EQ(Frosting::Paint_Effect::Texel_Of({nan, 0.0f}, 512, 512), glm::ivec2(-1, 256));
}

// The right half of the canvas is guide: the boundary x = 0 is on it, a hair left of it is not.
TEST_F(Paint_Guide, Test_At_The_Texel_Boundary) {
    Start_With_Guide([](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
    });
    const Engine::Cpu_Image& guide = Step->Get_Guide_Image();
    ASSERT_EQ(guide.Get_Width(), 512);
    EXPECT_EQ(guide.Get_Texel(255, 100).r, 0);
    EXPECT_EQ(guide.Get_Texel(256, 100).r, 255);
    EXPECT_TRUE(On_Guide_At({0.0f, -1.0f}));
    EXPECT_FALSE(Error_Look());
    EXPECT_FALSE(On_Guide_At({-0.0001f, -1.0f}));
    EXPECT_TRUE(Error_Look());
    EXPECT_TRUE(On_Guide_At({1.7f, 0.5f}));
    EXPECT_FALSE(On_Guide_At({-1.7f, 0.5f}));
}

// Red 127/255 (just below one half) is off the guide, 128/255 (just above) on it.
TEST_F(Paint_Guide, Red_Threshold_On_Real_Texels) {
    Start_With_Guide([](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f},
                  {127.0f / 255.0f, 0.0f, 0.0f, 1.0f});
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f},
                  {128.0f / 255.0f, 0.0f, 0.0f, 1.0f});
    });
    ASSERT_EQ(Step->Get_Guide_Image().Get_Texel(100, 256).r, 127);
    ASSERT_EQ(Step->Get_Guide_Image().Get_Texel(400, 256).r, 128);
    EXPECT_FALSE(On_Guide_At({-1.0f, 0.0f}));
    EXPECT_TRUE(On_Guide_At({1.0f, 0.0f}));
}

// The test reads the plate position: turned half a turn, the left of the canvas lies on the guide.
TEST_F(Paint_Guide, Tested_At_The_Corrected_Position) {
    Start_With_Guide([](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
    });
    EXPECT_FALSE(On_Guide_At({-1.0f, 0.3f}));
    Plate->Set_Plate_Rotation(180.0f, false);
    EXPECT_TRUE(On_Guide_At({-1.0f, 0.3f}));
    EXPECT_FALSE(On_Guide_At({1.0f, 0.3f}));
}

// Shown on the plate while active; the shape never reaches the paint layer and the group starts empty.
TEST_F(Paint_Guide, Shown_Then_Its_Shape_Removed) {
    Start_With_Guide([](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Disc, {3.6f, 3.6f}, {0.0f, 0.0f});
    });
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 1);
    EXPECT_EQ(Step->Brush_Group->Get_Child_Count(), 1u); // until the end of the frame
    EXPECT_EQ(Read(Settings->Guide_Layer).Get_Texel(256, 256), glm::u8vec4(255, 255, 255, 255));
    Frames(1);
    EXPECT_EQ(Step->Brush_Group->Get_Child_Count(), 0u);
    EXPECT_EQ(Read(Step->Get_Paint_Texture()).Get_Texel(256, 256), glm::u8vec4(0, 0, 0, 0));
    EXPECT_EQ(Read(Settings->Guide_Layer).Get_Texel(256, 256), glm::u8vec4(255, 255, 255, 255));
    EXPECT_TRUE(Step->Get_Cursor_State()); // the centre is on the guide
}

TEST_F(Paint_Guide, Unguided_Steps_Paint_Anywhere) {
    Step = Add_Paint_Step<Probe_Paint>("Probe");
    Step->Guided_Painting = false;
    Start_Level();
    EXPECT_TRUE(Step->Get_Cursor_State());
    EXPECT_FALSE(Error_Look());
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_TRUE(On_Guide_At({-1.7f, 0.2f}));
}

// With Hide_Guide_On_Paint the first press hides the guide and lets every position paint.
TEST_F(Paint_Guide, Hidden_On_The_First_Press) {
    Start_With_Guide([](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
    });
    Step->Hide_Guide_On_Paint = true;
    Swipe_Hint->Set_Active(true);
    EXPECT_FALSE(On_Guide_At({-1.0f, 0.0f}));
    Step->On_Pointer_Down({10.0f, 10.0f});
    EXPECT_FALSE(Step->Guided_Painting);
    EXPECT_EQ(Plate_Material()->Get_Int("_Guide_Active"), 0);
    EXPECT_FALSE(Swipe_Hint->Is_Active_Self());
    EXPECT_TRUE(On_Guide_At({-1.0f, 0.0f}));
}

} // namespace
} // namespace Frosting_Test
