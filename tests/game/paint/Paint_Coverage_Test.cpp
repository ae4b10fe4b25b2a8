// Coverage: the paint layer read back and summed over its first reduced level, against the guide's
// alpha or, unguided, against three quarters of the texels; the HUD bar fed with the ratio to the goal.
#include "Paint_Fixture.h"

#include "game/paint/Drop_Stroke.h"
#include "game/paint/Paint_Coverage.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Frosting_Test {
namespace {

using Engine::e_Sprite_Shape;

struct Paint_Coverage : Paint_Fixture {
    Probe_Paint* Step = nullptr;
    void Start(bool guided, const std::function<void(Engine::Scene_Object&)>& guide = {}) {
        Step = Add_Paint_Step<Probe_Paint>("Probe");
        Step->Guided_Painting = guided;
        if (guide) guide(*Step->Brush_Group);
        Start_Level();
        Frames(1); // the guide's shape has left the group
    }
    // Paint on the step's layer (a shape in its brush group), drawn at the end of the next frame.
    void Paint(e_Sprite_Shape shape, glm::vec2 size, glm::vec2 at,
               Engine::Color color = Engine::Color(1.0f)) {
        Add_Shape(*Step->Brush_Group, shape, size, at, color);
        Frames(1);
    }
    // The guided ratio as the rule gives it, from the read-back pictures themselves.
    static float Rule_Ratio(const Engine::Cpu_Image& guide, const Engine::Cpu_Image& paint) {
        const Engine::Image_Level& g = guide.Get_Level(1);
        const Engine::Image_Level& p = paint.Get_Level(1);
        float sum = 0.0f, total = 0.0f;
        for (int y = 0; y < g.Height; ++y)
            for (int x = 0; x < g.Width; ++x) {
                total += g.Get_Color(x, y).a;
                if (g.Get_Color(x, y).a > 0.15f) sum += p.Get_Color(x, y).a;
            }
        return sum / total;
    }
};

// Red everywhere on an unguided layer: 1 / 0.75; the bar clamps 1.905 to a full bar, filled to 0.96.
TEST_F(Paint_Coverage, Unguided_Red_Everywhere_Measures_Four_Thirds) {
    Start(false);
    Paint(e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_TRUE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 1.0f / 0.75f, 1e-4f);
    EXPECT_FLOAT_EQ(Progress_Fill->Get_Fill_Amount(), 0.96f);
}

// A quarter of the square painted: a third of the goal measure (0.25 / 0.75), the bar at that share of
// its goal.
TEST_F(Paint_Coverage, Unguided_Quarter) {
    Start(false);
    Paint(e_Sprite_Shape::Square, {2.0f, 2.0f}, {1.0f, 1.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 1.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(Progress_Fill->Get_Fill_Amount(), 0.96f * (1.0f / 3.0f) / 0.7f, 1e-4f);
}

// Regular steps count red, colourful ones alpha: blue drops count only in a colourful step.
TEST_F(Paint_Coverage, Colorful_Counts_Alpha) {
    Start(false);
    Paint(e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.0f, 1e-6f);
    Step->Colorful = true;
    EXPECT_TRUE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 1.0f / 0.75f, 1e-4f);
}

// Guided: paint over half of a full-square guide is half of it.
TEST_F(Paint_Coverage, Guided_Half) {
    Start(true, [](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    });
    Paint(e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.5f, 1e-4f);
}

TEST_F(Paint_Coverage, Guided_Paint_Off_The_Guide_Does_Not_Count) {
    Start(true, [](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f});
    });
    Paint(e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.0f, 1e-4f);
    Paint(e_Sprite_Shape::Square, {1.0f, 4.0f}, {-1.5f, 0.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.5f, 1e-4f);
}

// Half the guide at alpha 1 and half faint (0.1): the faint half counts only in the denominator, so
// paint everywhere cannot pass 0.5 / (0.5 + 0.05) = 0.909.
TEST_F(Paint_Coverage, Faint_Guide_Ceiling) {
    Start(true, [](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f});
        Add_Shape(group, e_Sprite_Shape::Square, {2.0f, 4.0f}, {1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 0.1f});
    });
    Paint(e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    const Engine::Cpu_Image& guide = Step->Get_Guide_Image();
    ASSERT_NEAR(guide.Get_Color(400, 256).a, 0.1f, 0.5f / 255.0f);
    Step->Completed_Ratio = 0.91f;
    EXPECT_FALSE(Step->Is_Paint_Completed());
    const float faint = guide.Get_Color(400, 256).a;
    // The sums run in 32-bit floats over 65,536 texels: a few parts in ten thousand from the exact value.
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.5f / (0.5f + 0.5f * faint), 1e-3f);
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.909f, 0.003f);
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), Rule_Ratio(guide, Read(Step->Get_Paint_Texture())),
                1e-5f);
}

// A ratio exactly at the goal does not complete; the goal is strictly exceeded.
TEST_F(Paint_Coverage, Exactly_The_Goal_Does_Not_Complete) {
    Start(false);
    Paint(e_Sprite_Shape::Square, {2.0f, 4.0f}, {-1.0f, 0.0f});
    Step->Is_Paint_Completed();
    const float measured = Step->Get_Current_Complete_Ratio();
    Step->Completed_Ratio = measured;
    EXPECT_FALSE(Step->Is_Paint_Completed());
    Step->Completed_Ratio = measured - 1e-4f;
    EXPECT_TRUE(Step->Is_Paint_Completed());
}

// A drop laid in this frame is not in the layer until it has been rendered at the end of the frame.
TEST_F(Paint_Coverage, A_Drop_Counts_From_The_Frame_After) {
    Start(false);
    Add_Shape(*Step->Brush_Group, e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), 0.0f, 1e-6f);
    Frames(1);
    EXPECT_TRUE(Step->Is_Paint_Completed());
}

// After the first press of a Hide_Guide_On_Paint step, coverage is measured as unguided.
TEST_F(Paint_Coverage, Unguided_After_The_Guide_Is_Hidden) {
    Start(true, [](Engine::Scene_Object& group) {
        Add_Shape(group, e_Sprite_Shape::Square, {1.0f, 1.0f}, {0.0f, 0.0f});
    });
    Step->Hide_Guide_On_Paint = true;
    Paint(e_Sprite_Shape::Square, {1.0f, 1.0f}, {0.0f, 0.0f});
    EXPECT_TRUE(Step->Is_Paint_Completed()); // all of the guide
    Step->On_Pointer_Down({0.0f, 0.0f});
    EXPECT_FALSE(Step->Is_Paint_Completed());
    EXPECT_NEAR(Step->Get_Current_Complete_Ratio(), (1.0f / 16.0f) / 0.75f, 1e-4f);
}

} // namespace
} // namespace Frosting_Test

namespace Frosting_Test {
namespace {

// The shipped drop is a disc 0.24 units across at scale 1: what the range test assumes is what the
// layer counts (a 512-texel layer has 128 texels per unit).
TEST_F(Paint_Coverage, The_Shipped_Drop_Covers_Its_Disc) {
    Start(false);
    Frosting::Drop_Stroke stroke(*Step, Frosting::Stroke_Parameters{});
    for (const float scale : {1.0f, 2.5f}) {
        Step->Clear_Brush_Group();
        Frames(1);
        ASSERT_NE(stroke.Add_Circle_Drop({0.3f, -0.4f}, 0.0f, scale), nullptr);
        Frames(1);
        const Engine::Cpu_Image layer = Read(Step->Get_Paint_Texture());
        int covered = 0;
        for (int y = 0; y < layer.Get_Height(); ++y)
            for (int x = 0; x < layer.Get_Width(); ++x)
                covered += layer.Get_Texel(x, y).a > 127 ? 1 : 0;
        const float radius = 0.24f * scale * 0.5f * 128.0f;
        EXPECT_NEAR(static_cast<float>(covered), 3.14159265f * radius * radius,
                    0.04f * 3.14159265f * radius * radius)
            << "scale " << scale;
        const glm::ivec2 centre = Frosting::Paint_Effect::Texel_Of({0.3f, -0.4f}, 512, 512);
        EXPECT_EQ(layer.Get_Texel(centre.x, centre.y), glm::u8vec4(255, 255, 255, 255));
    }
}

} // namespace
} // namespace Frosting_Test

namespace Frosting_Test {
namespace {

using Measure = Frosting::Paint_Coverage;
using Texel = glm::u8vec4;

// A 4 x 4 picture whose 2 x 2 blocks are uniform, so its reduced level (2 x 2, rows from the bottom)
// holds exactly the given texels.
Engine::Cpu_Image Blocks(Texel bottom_left, Texel bottom_right, Texel top_left, Texel top_right) {
    const std::array<Texel, 4> reduced{bottom_left, bottom_right, top_left, top_right};
    std::vector<std::uint8_t> texels(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            for (int k = 0; k < 4; ++k)
                texels[static_cast<std::size_t>((y * 4 + x) * 4 + k)] =
                    reduced[static_cast<std::size_t>((y / 2) * 2 + x / 2)][k];
    return Engine::Cpu_Image(4, 4, std::move(texels));
}

Engine::Cpu_Image Uniform(glm::u8vec4 texel) {
    return Blocks(texel, texel, texel, texel);
}

// The measure alone, on hand-made read-backs.
TEST(Paint_Coverage_Measure, Unguided_Counts_Red_Or_Alpha_Against_Three_Quarters) {
    const Texel red(255, 0, 0, 0), clear(0), opaque_blue(0, 0, 255, 255);
    struct Case {
        const char* What;
        Engine::Cpu_Image Paint;
        bool Colorful;
        float Ratio;
    };
    const Case cases[] = {
        {"one red block of four", Blocks(red, clear, clear, clear), false, 1.0f / 3.0f},
        {"red everywhere", Uniform(red), false, 4.0f / 3.0f},
        {"alpha without red, regular", Uniform(opaque_blue), false, 0.0f},
        {"alpha without red, colourful", Uniform(opaque_blue), true, 4.0f / 3.0f},
        {"red without alpha, colourful", Uniform(red), true, 0.0f},
        {"half red", Uniform({128, 0, 0, 0}), false, (128.0f / 255.0f) / 0.75f},
        {"a one-texel picture is its own level", Engine::Cpu_Image(1, 1, {255, 0, 0, 255}), false,
         4.0f / 3.0f},
        {"nothing read back", Engine::Cpu_Image(), false, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Measure::Unguided(c.Paint, c.Colorful), c.Ratio, 1e-6f) << c.What;
}

// Guided: the paint's alpha on the guide texels above 0.15 alpha (38/255 = 0.149 is not, 39/255 = 0.153
// is), against the guide's alpha over every texel; a faint texel that counts weighs in full.
TEST(Paint_Coverage_Measure, Guided_Counts_Paint_Alpha_Where_The_Guide_Counts) {
    const Engine::Cpu_Image guide = Blocks({255, 0, 0, 255}, {0, 0, 0, 255}, {0, 0, 0, 38}, {0, 0, 0, 39});
    const float faint = 38.0f / 255.0f, counted = 39.0f / 255.0f, total = 2.0f + faint + counted;
    struct Case {
        const char* What;
        Engine::Cpu_Image Paint;
        float Ratio;
    };
    const Case cases[] = {
        {"paint everywhere", Uniform({255, 255, 255, 255}), 3.0f / total},
        {"paint on the first block only", Blocks({0, 0, 0, 255}, Texel(0), Texel(0), Texel(0)), 1.0f / total},
        {"paint on the faint block only", Blocks(Texel(0), Texel(0), {0, 0, 0, 255}, Texel(0)), 0.0f},
        {"half-alpha paint on the counted faint block", Blocks(Texel(0), Texel(0), Texel(0), {0, 0, 0, 128}),
         (128.0f / 255.0f) / total},
        {"red without alpha", Uniform({255, 0, 0, 0}), 0.0f},
        {"nothing read back", Engine::Cpu_Image(), 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Measure::Guided(c.Paint, guide), c.Ratio, 1e-6f) << c.What;
}

// A guide with no alpha (or none captured) gives no ratio at all (NaN), which passes no goal.
TEST(Paint_Coverage_Measure, A_Guide_Without_Alpha_Gives_No_Ratio) {
    const Engine::Cpu_Image paint = Uniform({255, 255, 255, 255});
    for (const Engine::Cpu_Image& guide : {Uniform({255, 255, 255, 0}), Engine::Cpu_Image()})
        EXPECT_TRUE(std::isnan(Measure::Guided(paint, guide)));
}

// The measure's sums are those of adding each texel's value in turn in 32-bit floats, bit for bit, on
// layers like painted ones (long runs of empty and full texels, soft edges between them) and on noise,
// at the shipped size (a 512x512 layer, a 256x256 reduced level, sums passing many powers of two).
TEST(Paint_Coverage_Measure, The_Sums_Are_Those_Of_Adding_Each_Texel_In_Turn) {
    const auto texel_sum = [](const Engine::Image_Level& level, int channel,
                              const Engine::Image_Level* guide) {
        float sum = 0.0f;
        for (std::size_t i = 0; i < level.Texels.size() / 4; ++i) {
            if (guide &&
                !(static_cast<float>(guide->Texels[i * 4 + 3]) / 255.0f > Measure::Counted_Guide_Alpha))
                continue;
            sum += static_cast<float>(level.Texels[i * 4 + static_cast<std::size_t>(channel)]) / 255.0f;
        }
        return sum;
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // Discs of full paint with soft rims over a field that is empty, full or noisy.
    const auto layer = [&](int field) {
        std::vector<std::uint8_t> texels(512 * 512 * 4);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x) {
                const float r = std::hypot(static_cast<float>(x - 256), static_cast<float>(y - 256));
                const float ring = std::fmod(r, 90.0f);
                std::uint8_t v = ring < 50.0f   ? 255
                                 : ring < 56.0f ? static_cast<std::uint8_t>(255 - (ring - 50.0f) * 40.0f)
                                                : 0;
                if (field == 1 && v == 0) v = 255;
                if (field == 2 && next() % 7 == 0) v = static_cast<std::uint8_t>(next() & 255u);
                if (field == 3) v = x + y == 0 ? 1 : 255; // a faint texel, then one run of full ones
                for (int c = 0; c < 4; ++c)
                    texels[(static_cast<std::size_t>(y) * 512 + x) * 4 + c] = c == 1 ? 0 : v;
            }
        return Engine::Cpu_Image(512, 512, std::move(texels), 2);
    };
    const Engine::Cpu_Image layers[] = {layer(0), layer(1), layer(2), layer(3), Uniform({255, 0, 0, 255})};
    for (std::size_t a = 0; a < std::size(layers); ++a) {
        const Engine::Image_Level& p = layers[a].Get_Level(1);
        const float count = static_cast<float>(p.Width * p.Height);
        for (const bool colorful : {false, true}) {
            const float expected = texel_sum(p, colorful ? 3 : 0, nullptr) / (count * 0.75f);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Measure::Unguided(layers[a], colorful)),
                      std::bit_cast<std::uint32_t>(expected))
                << "layer " << a << (colorful ? ", colourful" : "");
            // The measured channel read alone sums the same.
            const auto alone = Engine::Channel_Image::Of(p, Measure::Measured_Channel(false, colorful));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Measure::Unguided(alone)),
                      std::bit_cast<std::uint32_t>(expected))
                << "layer " << a << (colorful ? ", colourful" : "") << ", its channel alone";
        }
        for (std::size_t b = 0; b < 4; ++b) { // guides of the layers' size
            const Engine::Image_Level& g = layers[b].Get_Level(1);
            const float expected = texel_sum(p, 3, &g) / texel_sum(g, 3, nullptr);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Measure::Guided(layers[a], layers[b])),
                      std::bit_cast<std::uint32_t>(expected))
                << "layer " << a << " on guide " << b;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(
                          Measure::Guided(Engine::Channel_Image::Of(p, 3), Measure::Sum_Guide(layers[b]))),
                      std::bit_cast<std::uint32_t>(expected))
                << "layer " << a << " on guide " << b << ", its alpha alone";
        }
    }
}

} // namespace
} // namespace Frosting_Test

namespace Frosting_Test {
namespace {

// Pictures whose first reduced level is no whole number of runs of 16 texels, and a guide of another size
// than the paint (texel i paired with texel i while both have one; the guide's total over all of its own):
// still the sums of adding each texel in turn.
TEST(Paint_Coverage_Measure, Odd_And_Unequal_Sizes_Sum_As_Texel_By_Texel) {
    std::uint32_t seed = 777;
    const auto picture = [&seed](int width, int height) {
        std::vector<std::uint8_t> texels(static_cast<std::size_t>(width) * height * 4);
        for (std::size_t i = 0; i < texels.size(); ++i) {
            seed = seed * 1664525u + 1013904223u;
            const std::uint32_t r = seed >> 24;
            texels[i] = r < 100 ? 0 : r < 200 ? 255 : static_cast<std::uint8_t>(seed >> 8);
        }
        return Engine::Cpu_Image(width, height, std::move(texels), 2);
    };
    const auto rule = [](const Engine::Cpu_Image& paint, const Engine::Cpu_Image& guide) {
        const Engine::Image_Level& p = paint.Get_Level(1);
        const Engine::Image_Level& g = guide.Get_Level(1);
        float sum = 0.0f, total = 0.0f;
        for (std::size_t i = 0; i < g.Texels.size() / 4; ++i) {
            const float a = static_cast<float>(g.Texels[i * 4 + 3]) / 255.0f;
            total += a;
            if (a > Measure::Counted_Guide_Alpha && i < p.Texels.size() / 4)
                sum += static_cast<float>(p.Texels[i * 4 + 3]) / 255.0f;
        }
        return sum / total;
    };
    const glm::ivec2 sizes[] = {{37, 23}, {66, 34}, {512, 100}, {3, 90}};
    for (const glm::ivec2 paint_size : sizes)
        for (const glm::ivec2 guide_size : sizes) {
            const Engine::Cpu_Image paint = picture(paint_size.x, paint_size.y);
            const Engine::Cpu_Image guide = picture(guide_size.x, guide_size.y);
            const std::string what = std::to_string(paint_size.x) + "x" + std::to_string(paint_size.y) +
                                     " on " + std::to_string(guide_size.x) + "x" +
                                     std::to_string(guide_size.y);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Measure::Guided(paint, guide)),
                      std::bit_cast<std::uint32_t>(rule(paint, guide)))
                << what;
            const Measure::Guide_Sums sums = Measure::Sum_Guide(guide);
            EXPECT_EQ(std::bit_cast<std::uint32_t>(Measure::Guided(paint, sums)),
                      std::bit_cast<std::uint32_t>(rule(paint, guide)))
                << what << ", the guide summed once";
            // Rows of the channel alone that are no multiple of four bytes long (unused bytes between).
            EXPECT_EQ(std::bit_cast<std::uint32_t>(
                          Measure::Guided(Engine::Channel_Image::Of(paint.Get_Level(1), 3), sums)),
                      std::bit_cast<std::uint32_t>(rule(paint, guide)))
                << what << ", the paint's alpha alone";
        }
}

} // namespace
} // namespace Frosting_Test
