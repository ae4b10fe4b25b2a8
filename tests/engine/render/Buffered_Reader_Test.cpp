#include "Render_Fixture.h"

#include "engine/render/Buffered_Reader.h"

#include <algorithm>
#include <cmath>

using namespace Engine;

namespace {

// A paint camera on layer 8 with drops that change from frame to frame; the buffered read made in the
// next frame is checked against a synchronous read of the same moment. Every case runs with each way of
// copying a finished render: into a pixel buffer (a GPU's) and straight into memory (a software
// renderer's).
struct Buffered_Reader_Test : Render_Fixture, ::testing::WithParamInterface<bool> {
    std::shared_ptr<Render_Target> Paint = Target(64, 48);
    Camera* Paint_Camera = nullptr;
    std::vector<Sprite_Renderer*> Drops;
    Buffered_Reader* Reader = nullptr;

    void SetUp() override {
        Render_Fixture::SetUp();
        Reader = dynamic_cast<Buffered_Reader*>(&Renderer->Get_Target_Reader());
        ASSERT_NE(Reader, nullptr) << "the renderer's reads share a picture by default";
        Reader->Set_Pixel_Buffers(true);
        Reader->Set_Direct_Copies(GetParam());
        Paint_Camera = Ortho_Camera(Paint, 2.0f, 1u << 8);
        Drops.push_back(
            Sprite_At(Shape(e_Sprite_Shape::Disc, 1.0f, 32), {0.0f, 0.0f}, Color(1, 0, 0, 0.6f), 8));
    }

    static void Expect_Same(const Cpu_Image& a, const Cpu_Image& b, int levels, const std::string& when) {
        ASSERT_GE(a.Get_Level_Count(), levels) << when;
        ASSERT_GE(b.Get_Level_Count(), levels) << when;
        for (int level = 0; level < levels; ++level)
            EXPECT_TRUE(a.Get_Level(level).Texels == b.Get_Level(level).Texels)
                << when << ", level " << level;
    }
};

TEST_P(Buffered_Reader_Test, A_Read_In_The_Next_Frame_Is_The_Synchronous_Read_Without_A_Stall) {
    Run.Run_Frame();
    Expect_Same(Renderer->Read_Back(*Paint, 2), Renderer->Read_Back_Synchronous(*Paint, 2), 2, "first read");
    EXPECT_EQ(Reader->Get_Counts().Synchronous, 1u) << "a target read for the first time is read at once";
    const std::function<void(int)> changes[] = {
        [&](int) {
            Drops[0]->Get_Node().Set_Local_Position({0.3f, -0.2f, 0.0f});
        },
        [&](int i) {
            Drops.push_back(Sprite_At(Drops[0]->Get_Sprite(), {0.2f * static_cast<float>(i) - 1.0f, 0.5f},
                                      Color(1, 1, 1, 0.4f), 8));
        },
        [&](int) { Drops[0]->Set_Color(Color(0, 1, 0, 0.9f)); },
        [&](int) { Drops[0]->Get_Node().Set_Local_Scale(glm::vec3(1.7f)); },
        [&](int) {
            Paint_Camera->Get_Node().Set_Local_Euler({0.0f, 0.0f, 25.0f});
        },
    };
    int frame = 0;
    for (const auto& change : changes) {
        ++frame;
        change(frame);
        Run.Run_Frame(); // renders the change and copies it into the pixel buffer
        const std::string when = "change " + std::to_string(frame);
        // Reads of the next frame's input stage, before anything renders again.
        const Cpu_Image buffered = Renderer->Read_Back(*Paint, 2);
        EXPECT_EQ(buffered.Get_Level_Count(), 2) << "only the level the measure uses is built";
        Expect_Same(buffered, Renderer->Read_Back_Synchronous(*Paint), 2, when);
        EXPECT_EQ(Reader->Get_Counts().Buffered, static_cast<std::uint64_t>(frame)) << when;
        // A second read of the same picture (another drag event of the frame) shares the first.
        Expect_Same(Renderer->Read_Back(*Paint, 2), buffered, 2, when + ", second read");
        EXPECT_EQ(Reader->Get_Counts().Shared, static_cast<std::uint64_t>(frame)) << when;
    }
    EXPECT_EQ(Reader->Get_Counts().Synchronous, 1u) << "no later read stalled";
    Run.Run_Frame(); // nothing changed: the camera skips its draw and the picture stays the one read
    Expect_Same(Renderer->Read_Back(*Paint, 2), Renderer->Read_Back_Synchronous(*Paint), 2,
                "unchanged frame");
    EXPECT_EQ(Reader->Get_Counts().Buffered, static_cast<std::uint64_t>(frame));
}

TEST_P(Buffered_Reader_Test, A_Render_Once_Read_At_Once_Gets_The_New_Picture) {
    Run.Run_Frame();
    (void)Renderer->Read_Back(*Paint); // now the target is watched
    Paint_Camera->Render_Mode = e_Camera_Render_Mode::On_Demand;
    Drops[0]->Set_Color(Color(0, 0, 1, 1));
    Renderer->Render_Camera(*Paint_Camera);
    Expect_Same(Renderer->Read_Back(*Paint), Renderer->Read_Back_Synchronous(*Paint), 7, "render once");
    EXPECT_EQ(Renderer->Read_Back(*Paint).Get_Texel(32, 24).b, 255);
}

TEST_P(Buffered_Reader_Test, Without_Pixel_Buffers_A_New_Picture_Is_Read_Once_And_Shared) {
    Reader->Set_Pixel_Buffers(false);
    for (int frame = 1; frame <= 3; ++frame) {
        Drops[0]->Get_Node().Set_Local_Position({0.2f * static_cast<float>(frame), 0.0f, 0.0f});
        Run.Run_Frame();
        const Cpu_Image first = Renderer->Read_Back(*Paint, 2);
        Expect_Same(first, Renderer->Read_Back_Synchronous(*Paint), 2, "frame " + std::to_string(frame));
        Expect_Same(Renderer->Read_Back(*Paint, 2), first, 2, "second read");
        EXPECT_EQ(Reader->Get_Counts().Synchronous, static_cast<std::uint64_t>(frame));
        EXPECT_EQ(Reader->Get_Counts().Shared, static_cast<std::uint64_t>(frame));
    }
    EXPECT_EQ(Reader->Get_Counts().Buffered, 0u);
}

// Steady reads allocate nothing: a new picture takes the memory of the one given up two pictures before
// (the reader keeps the last one it answered, its caller the one before), and copies of a picture still
// held are never written over.
TEST_P(Buffered_Reader_Test, A_New_Picture_Reuses_The_Memory_Of_One_No_One_Holds) {
    Run.Run_Frame();
    (void)Renderer->Read_Back_Level(*Paint, 1); // now the target is watched
    std::vector<const std::uint8_t*> memory;
    Cpu_Image held, kept_copy;
    std::vector<std::uint8_t> kept_texels;
    for (int frame = 1; frame <= 6; ++frame) {
        Drops[0]->Get_Node().Set_Local_Position({0.1f * static_cast<float>(frame), 0.0f, 0.0f});
        Run.Run_Frame();
        held = Renderer->Read_Back_Level(*Paint, 1); // the caller keeps the last picture, as a step does
        memory.push_back(held.Get_Level(0).Texels.data());
        if (frame == 2) {
            kept_copy = held; // held elsewhere too from now on: its memory is not to be taken
            kept_texels = held.Get_Level(0).Texels;
        }
    }
    EXPECT_EQ(kept_copy.Get_Level(0).Texels, kept_texels) << "a picture still held stays as it was";
    for (std::size_t i = 2; i < memory.size(); ++i) {
        EXPECT_NE(memory[i], memory[1]) << "picture " << i + 1 << " wrote over one still held";
        // From picture 5 on there is always a free one (picture 4 came while 2 and 3 were held).
        if (i >= 4) {
            const auto before = memory.begin() + static_cast<std::ptrdiff_t>(i);
            EXPECT_NE(std::find(memory.begin(), before, memory[i]), before)
                << "picture " << i + 1 << " took new memory";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, Buffered_Reader_Test, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param_info) {
                             return std::string(param_info.param ? "Direct" : "Pixel_Buffer");
                         });

TEST(Cpu_Image_Share_Test, Copies_Share_Texels_And_A_Rebuild_Leaves_The_Original_Alone) {
    std::vector<std::uint8_t> texels(4 * 4 * 4, 9);
    const Cpu_Image original(4, 4, texels, 2);
    EXPECT_EQ(original.Get_Level_Count(), 2);
    Cpu_Image copy = original;
    EXPECT_EQ(&copy.Get_Level(0), &original.Get_Level(0)) << "a copy is not a second picture";
    copy.Build_Levels();
    EXPECT_EQ(copy.Get_Level_Count(), 3);
    EXPECT_EQ(original.Get_Level_Count(), 2);
}

} // namespace

namespace {

// A picture heavy enough that the driver is still drawing it when the frame's copy is issued: 2,000
// blended discs over a 512x512 target, all moved every frame.
TEST_P(Buffered_Reader_Test, A_Heavy_Picture_Read_In_The_Next_Frame_Is_The_Synchronous_Read) {
    Paint = Target(512, 512);
    Paint_Camera->Target = Paint;
    const auto disc = Shape(e_Sprite_Shape::Disc, 0.6f, 64);
    std::vector<Sprite_Renderer*> drops;
    for (int i = 0; i < 2000; ++i)
        drops.push_back(Sprite_At(disc, {0.0f, 0.0f}, Color(1, 0.5f, 0, 0.3f), 8));
    Run.Run_Frame();
    (void)Renderer->Read_Back(*Paint, 2); // now the target is watched
    int different = 0;
    for (int frame = 1; frame <= 30; ++frame) {
        for (int i = 0; i < 2000; ++i) {
            const float t = static_cast<float>(i * 7 + frame * 13);
            drops[static_cast<std::size_t>(i)]->Get_Node().Set_Local_Position(
                {1.8f * std::sin(t * 0.37f), 1.8f * std::cos(t * 0.23f), 0.0f});
        }
        Run.Run_Frame();
        const Cpu_Image buffered = Renderer->Read_Back(*Paint, 2);
        const Cpu_Image direct = Renderer->Read_Back_Synchronous(*Paint, 2);
        if (buffered.Get_Level(0).Texels != direct.Get_Level(0).Texels) ++different;
    }
    EXPECT_EQ(different, 0) << "frames whose copy was not the finished picture";
    EXPECT_GE(Reader->Get_Counts().Buffered, 30u);
}

} // namespace

namespace {

// The level built on the GPU is the CPU's level texel for texel, and its channel packed on the GPU the
// CPU's packing byte for byte (unused bytes past a row's end 0): odd sizes (a last row or column dropped,
// a row not a multiple of four), one-texel-wide pictures (the edge texel reused), a level past the end of
// a short chain, level 0 packed as it is, and translucent discs drawn from a coarse, filtered image, whose
// blurred edges hold every rounding case.
TEST_P(Buffered_Reader_Test, A_Level_Or_Its_Channel_Read_Alone_Is_That_Of_The_Whole_Picture) {
    struct Case {
        glm::ivec2 Size;
        int Level;
        int Channel;
    };
    const Case cases[] = {{{64, 48}, 1, 3},   {{37, 19}, 1, 0},  {{37, 19}, 2, 1}, {{1, 9}, 1, 3},
                          {{6, 1}, 2, 2},     {{1, 1}, 1, 3},    {{2, 2}, 3, 0},   {{37, 19}, 0, 3},
                          {{512, 512}, 1, 3}, {{512, 512}, 1, 0}};
    const auto soft = Shape(e_Sprite_Shape::Disc, 0.9f, 8);
    for (int i = 0; i < 12; ++i)
        Sprite_At(soft, {0.3f * static_cast<float>(i) - 1.6f, 0.25f * static_cast<float>(i % 5) - 0.5f},
                  Color(0.1f * static_cast<float>(i % 7), 0.9f, 0.3f, 0.17f * static_cast<float>(i % 6)), 8);
    for (const Case& c : cases) {
        Paint = Target(c.Size.x, c.Size.y);
        Paint_Camera->Target = Paint;
        for (const bool channel : {false, true}) {
            const std::string when = std::to_string(c.Size.x) + "x" + std::to_string(c.Size.y) + " level " +
                                     std::to_string(c.Level) +
                                     (channel ? ", channel " + std::to_string(c.Channel) : std::string());
            const auto read = [&] {
                return channel ? Renderer->Read_Back_Channel(*Paint, c.Level, c.Channel).Get_Packed()
                               : Renderer->Read_Back_Level(*Paint, c.Level);
            };
            Run.Run_Frame();
            (void)read(); // the first read of a kind is synchronous; it watches
            for (int frame = 0; frame < 2; ++frame) {
                Drops[0]->Get_Node().Set_Local_Position({0.4f * static_cast<float>(frame), 0.1f, 0.0f});
                const std::uint64_t buffered = Reader->Get_Counts().Buffered;
                Run.Run_Frame();
                const Cpu_Image got = read();
                EXPECT_EQ(Reader->Get_Counts().Buffered, buffered + 1) << when << ": from the pixel buffer";
                const Cpu_Image whole = Renderer->Read_Back_Synchronous(*Paint);
                const Image_Level& level = whole.Get_Level(std::min(c.Level, whole.Get_Level_Count() - 1));
                const Cpu_Image expected = channel ? Channel_Image::Of(level, c.Channel).Get_Packed()
                                                   : Cpu_Image(level.Width, level.Height, level.Texels, 1);
                ASSERT_EQ(got.Get_Level_Count(), 1) << when;
                EXPECT_EQ(got.Get_Width(), expected.Get_Width()) << when;
                EXPECT_EQ(got.Get_Height(), expected.Get_Height()) << when;
                EXPECT_TRUE(got.Get_Level(0).Texels == expected.Get_Level(0).Texels)
                    << when << ", frame " << frame;
            }
        }
    }
}

// The channel read holds the level's size and its bytes where Get and Get_Row say.
TEST(Channel_Image_Test, Packs_A_Level_Four_Texels_To_A_Texel_With_The_Rest_Of_A_Row_Zero) {
    Image_Level level{5, 2, std::vector<std::uint8_t>(5 * 2 * 4)};
    for (std::size_t i = 0; i < level.Texels.size(); ++i)
        level.Texels[i] = static_cast<std::uint8_t>(i + 1);
    const Channel_Image alpha = Channel_Image::Of(level, 3);
    ASSERT_EQ(alpha.Get_Width(), 5);
    ASSERT_EQ(alpha.Get_Height(), 2);
    EXPECT_EQ(alpha.Get_Stride(), 8u);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(alpha.Get(x, y), level.Get(x, y).a) << x << ", " << y;
    EXPECT_EQ(alpha.Get_Row(1)[5] | alpha.Get_Row(1)[6] | alpha.Get_Row(1)[7], 0);
    EXPECT_TRUE(Channel_Image(5, 2, alpha.Get_Packed()).Shares_Texels(alpha));
    EXPECT_TRUE(Channel_Image(6, 2, Cpu_Image(3, 2, std::vector<std::uint8_t>(24), 1)).Is_Empty())
        << "a packed picture of another size is no such image";
}

} // namespace
