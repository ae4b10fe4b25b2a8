// The bot's strategies by step kind: the registry hands out a fresh strategy per request, knows nothing
// of unregistered kinds, and the bot's list covers every step kind the game registers.
#include "engine/core/Component.h"
#include "engine/core/Type_Registry.h"
#include "game/app/Game_Types.h"
#include "game/bot/Bot_Strategies.h"
#include "game/bot/Bot_Strategy.h"
#include "game/play/Level_Section.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Frosting;

struct Counting_Strategy : Bot_Strategy {
    explicit Counting_Strategy(int* made) { ++*made; }
    void Act(Level_Section&, Bot_Hands&) override {}
};

TEST(Bot_Strategy_Registry, Makes_A_Fresh_Strategy_Per_Request_By_Step_Kind) {
    int made = 0;
    Bot_Strategy_Registry::Register("Test_Step_Kind",
                                    [&made] { return std::make_unique<Counting_Strategy>(&made); });
    const std::unique_ptr<Bot_Strategy> first = Bot_Strategy_Registry::Make("Test_Step_Kind");
    const std::unique_ptr<Bot_Strategy> second = Bot_Strategy_Registry::Make("Test_Step_Kind");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(Bot_Strategy_Registry::Make("Unknown_Step_Kind"), nullptr);
    EXPECT_EQ(Bot_Strategy_Registry::Make("test_step_kind"), nullptr) << "names are exact";

    // Registering a kind again replaces its factory.
    int other = 0;
    Bot_Strategy_Registry::Register("Test_Step_Kind",
                                    [&other] { return std::make_unique<Counting_Strategy>(&other); });
    EXPECT_NE(Bot_Strategy_Registry::Make("Test_Step_Kind"), nullptr);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(other, 1);
}

// A step kind without a strategy would be played by the fallback, which only presses HUD buttons: every
// kind of step the game can load has its own.
TEST(Bot_Strategies, Every_Step_Kind_Of_The_Game_Has_A_Strategy) {
    Engine::Type_Registry types;
    Register_Game_Types(types);
    Register_Bot_Strategies();
    std::vector<std::string> steps, missing;
    for (const auto& type : types.Get_All()) {
        const std::unique_ptr<Engine::Component> component = type->Create();
        if (!dynamic_cast<Level_Section*>(component.get())) continue;
        steps.push_back(type->Name);
        if (!Bot_Strategy_Registry::Make(type->Name)) missing.push_back(type->Name);
    }
    EXPECT_FALSE(steps.empty());
    EXPECT_TRUE(missing.empty()) << "step kinds without a bot strategy: "
                                 << ::testing::PrintToString(missing);
}

} // namespace
