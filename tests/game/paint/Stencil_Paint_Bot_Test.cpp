// The stencil step's bot: its route over the openings, and its decisions frame by frame with a fake
// pair of hands (press, hold still until the pour starts, drag the cursor along the route, release once
// the bar is full).
#include "engine/render/Cpu_Image.h"
#include "game/bot/Stencil_Paint_Bot.h"
#include "game/paint/Paint_Effect.h"
#include "tests/support/Canvas_Bot_Hands.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Frosting_Test {
namespace {

using Frosting::Stencil_Paint_Bot;
using Frosting::Stencil_Step_View;

// Hands that write what they are asked and move the finger at once.
class Fake_Hands : public Canvas_Bot_Hands {
public:
    std::vector<std::string> Calls;
    glm::vec2 Last_Target{0.0f};

    virtual ~Fake_Hands() = default;

    void Press(glm::vec2 at) override {
        Calls.push_back("press");
        Down = true;
        At = at;
    }
    bool Move_Towards(glm::vec2 target) override {
        Calls.push_back("move");
        Last_Target = target;
        At = target;
        return true;
    }
    void Release() override {
        Calls.push_back("release");
        Down = false;
    }
    void Tap_Object(const Engine::Scene_Object&) override { Calls.push_back("tap"); }
    void Wait(int) override { Calls.push_back("wait"); }
};

// A 128 x 128 guide of the canvas square with discs of the given centres and radius.
Engine::Cpu_Image Guide_Of(const std::vector<glm::vec2>& centres, float radius) {
    constexpr int n = 128;
    std::vector<std::uint8_t> texels(n * n * 4, 0);
    for (int v = 0; v < n; ++v)
        for (int u = 0; u < n; ++u) {
            const glm::vec2 p{-2.0f + (static_cast<float>(u) + 0.5f) * 4.0f / n,
                              -2.0f + (static_cast<float>(v) + 0.5f) * 4.0f / n};
            for (const glm::vec2& c : centres)
                if (glm::distance(p, c) < radius)
                    for (int k = 0; k < 4; ++k)
                        texels[static_cast<std::size_t>((v * n + u) * 4 + k)] = 255;
        }
    return Engine::Cpu_Image(n, n, std::move(texels));
}

bool On(const Engine::Cpu_Image& guide, glm::vec2 p) {
    const glm::ivec2 t = Frosting::Paint_Effect::Texel_Of(p, guide.Get_Width(), guide.Get_Height());
    return guide.Get_Color(t.x, t.y).r > 0.5f;
}

// Every route point is on an opening, every opening texel lies near some route point, and the route
// finishes one opening before it starts the next; a narrow opening between grid points still gets one.
TEST(Stencil_Paint_Bot_Test, The_Route_Covers_Each_Opening_In_Turn) {
    const std::vector<glm::vec2> centres = {{-1.0f, -0.5f}, {0.9f, 0.6f}, {0.1f, -1.3f}};
    const Engine::Cpu_Image guide = Guide_Of(centres, 0.4f);
    const std::vector<glm::vec2> route = Stencil_Paint_Bot::Plan_Route(&guide);
    ASSERT_FALSE(route.empty());
    for (const glm::vec2& p : route)
        EXPECT_TRUE(On(guide, p)) << p.x << ", " << p.y;
    for (float y = -2.0f; y < 2.0f; y += 0.05f)
        for (float x = -2.0f; x < 2.0f; x += 0.05f) {
            if (!On(guide, {x, y})) continue;
            float nearest = 1e9f;
            for (const glm::vec2& p : route)
                nearest = std::min(nearest, glm::distance(p, glm::vec2(x, y)));
            EXPECT_LT(nearest, Stencil_Paint_Bot::Route_Spacing) << x << ", " << y;
        }
    auto opening_of = [&](glm::vec2 p) {
        for (std::size_t i = 0; i < centres.size(); ++i)
            if (glm::distance(p, centres[i]) < 0.45f) return static_cast<int>(i);
        return -1;
    };
    int changes = 0;
    for (std::size_t i = 1; i < route.size(); ++i)
        changes += opening_of(route[i]) != opening_of(route[i - 1]);
    EXPECT_EQ(changes, 2);

    const Engine::Cpu_Image narrow = Guide_Of({{0.1f, 0.1f}}, 0.06f);
    const std::vector<glm::vec2> one = Stencil_Paint_Bot::Plan_Route(&narrow);
    ASSERT_FALSE(one.empty());
    EXPECT_TRUE(On(narrow, one.front()));
}

TEST(Stencil_Paint_Bot_Test, Presses_Waits_For_The_Pour_Drags_Along_The_Route_And_Releases_When_Full) {
    const Engine::Cpu_Image guide = Guide_Of({{0.8f, 0.0f}}, 0.5f);
    Stencil_Paint_Bot bot;
    Fake_Hands hands;
    Stencil_Step_View view;
    view.Guide = &guide;
    view.Cursor = view.Cursor_On_Plate = {0.0f, 0.0f};

    bot.Decide(view, hands); // finger up: press on the cursor
    ASSERT_EQ(hands.Calls, std::vector<std::string>{"press"});
    EXPECT_EQ(hands.At, glm::vec2(270.0f, 480.0f));

    // Off the openings: drag the cursor to the first route point, the finger moving by the same amount.
    bot.Decide(view, hands);
    ASSERT_EQ(hands.Calls.back(), "move");
    const glm::vec2 first = bot.Get_Route().at(0);
    EXPECT_NEAR(glm::distance(hands.Last_Target, glm::vec2(270.0f, 480.0f) + first * 96.0f), 0.0f, 1e-3f);
    EXPECT_EQ(bot.Get_Next(), 1u);

    // On an opening, the pour not started: hold still.
    view.Cursor = view.Cursor_On_Plate = first;
    view.Cursor_May_Paint = true;
    const std::size_t calls = hands.Calls.size();
    for (int i = 0; i < 10; ++i)
        bot.Decide(view, hands);
    EXPECT_EQ(hands.Calls.size(), calls);

    // Paint flows: on along the route.
    view.Painting = true;
    bot.Decide(view, hands);
    ASSERT_EQ(hands.Calls.back(), "move");
    const glm::vec2 second = bot.Get_Route().at(1);
    EXPECT_NEAR(glm::distance(hands.Last_Target, glm::vec2(270.0f, 480.0f) + second * 96.0f), 0.0f, 1e-3f);

    // The bar full (the ratio past the goal): lift the finger, and nothing more.
    view.Progress = 1.01f;
    bot.Decide(view, hands);
    EXPECT_EQ(hands.Calls.back(), "release");
    bot.Decide(view, hands);
    EXPECT_EQ(hands.Calls.back(), "release");
    EXPECT_FALSE(hands.Down);
}

// A turned plate: the route's plate point is turned back onto the canvas before the cursor is moved.
TEST(Stencil_Paint_Bot_Test, Aims_At_The_Plate_Point_When_The_Plate_Is_Turned) {
    Stencil_Paint_Bot bot;
    Fake_Hands hands;
    Stencil_Step_View view; // unguided: the route covers the whole disc
    view.Cursor = {1.0f, 0.0f};
    view.Cursor_On_Plate = {0.0f, 1.0f}; // the plate at 90 degrees
    bot.Decide(view, hands);
    const glm::vec2 finger = hands.At;
    EXPECT_EQ(finger, glm::vec2(270.0f, 576.0f)); // pressed where the cursor shows on the plate
    view.Painting = view.Cursor_May_Paint = true;
    bot.Decide(view, hands);
    const glm::vec2 plate_target = bot.Get_Route().at(0);
    const glm::vec2 canvas_target{plate_target.y, -plate_target.x}; // turned back by 90 degrees
    EXPECT_NEAR(glm::distance(hands.Last_Target, finger + (canvas_target - view.Cursor) * 96.0f), 0.0f,
                1e-2f);
}

} // namespace
} // namespace Frosting_Test
