// The bot on content it has not seen: shipped levels cut to one step and changed the way new content
// might be, each played through by the runner with --autoplay. Every one of them a person could finish.
#include "Autoplay_Runner.h"

namespace {

using namespace Autoplay_Test;

struct Variant {
    const char* Name;
    const char* Level;  // shipped level it is made from
    const char* Step;   // the one step object kept
    const char* Fields; // JSON object merged into that step's fields
};

const Variant Variants[] = {
    {"Fast_Plate", "Level_01", "Cream_Top", R"({"Plate_Rotation_Rate": 720})"},
    {"Fast_Plate_Under_A_Ring_Guide", "Level_02", "Chocolate_Ring", R"({"Plate_Rotation_Rate": -540})"},
    {"Long_Pour_Delay", "Level_04", "Lemon_Star", R"({"Delay_Before_Paint": 1.5})"},
    {"Tiny_Brush", "Level_05", "Raspberry_Heart", R"({"Brush_Scale": 0.35})"},
    {"Huge_Brush", "Level_04", "Lemon_Star", R"({"Brush_Scale": 8})"},
    {"High_Goal", "Level_01", "Cream_Top", R"({"Completed_Ratio": 0.9})"},
};

void PrintTo(const Variant& variant, std::ostream* out) {
    *out << variant.Name;
}

// The shipped level with only the named step left under its steps group, its fields changed.
nlohmann::json Make_Level(const Variant& variant) {
    nlohmann::json scene = Shipped_Scene(variant.Level);
    const std::function<void(nlohmann::json&)> cut = [&](nlohmann::json& object) {
        if (!object.contains("children")) return;
        auto& children = object["children"];
        if (object.value("name", "") == "Level_Sections_Group") {
            nlohmann::json kept = nlohmann::json::array();
            for (auto& child : children)
                if (child.value("name", "") == variant.Step) kept.push_back(child);
            children = kept;
            return;
        }
        for (auto& child : children)
            cut(child);
    };
    for (auto& object : scene["objects"])
        cut(object);
    const std::vector<nlohmann::json*> steps = Step_Components(scene);
    if (steps.size() == 1) (*steps[0])["fields"].update(nlohmann::json::parse(variant.Fields));
    return scene;
}

struct Unseen_Level : Autoplay_Fixture, ::testing::WithParamInterface<Variant> {};

TEST_P(Unseen_Level, Is_Played_Through) {
    const Variant& variant = GetParam();
    nlohmann::json scene = Make_Level(variant);
    const std::vector<std::string> steps = Step_Kinds(scene);
    ASSERT_EQ(steps.size(), 1u) << variant.Level << " has no step object " << variant.Step;
    const fs::path data = Folder / "data";
    const Run_Result run =
        Run(data, "--seed 7 --seconds 150 " + Quick_Play, Make_Content({{variant.Name, scene}}));
    Expect_Played_Through(run, data, {{variant.Name, steps}});
}

INSTANTIATE_TEST_SUITE_P(Autoplay, Unseen_Level, ::testing::ValuesIn(Variants),
                         [](const ::testing::TestParamInfo<Variant>& case_info) {
                             return std::string(case_info.param.Name);
                         });

} // namespace

namespace {

// Levels the game cannot play: it says so, goes back home with its counter kept, and the bot, which would
// otherwise press play on the same level for ever, stops the run with one error line and exit code 1.
struct Autoplay_Gives_Up : Autoplay_Fixture {};

TEST_F(Autoplay_Gives_Up, On_A_Level_The_Game_Sends_Back_Home_With_An_Error_Line_And_Exit_Code_1) {
    nlohmann::json zero_brush = Shipped_Scene("Level_01");
    for (nlohmann::json* step : Step_Components(zero_brush))
        (*step)["fields"]["Brush_Scale"] = 0;
    const std::pair<const char*, nlohmann::json> cases[] = {
        {"No_Root", nlohmann::json::parse(R"({"objects": [{"name": "Stage"}]})")},
        {"Zero_Brush", zero_brush},
    };
    for (const auto& [name, scene] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(Folder / "content"); // each case makes its own
        const fs::path data = Folder / name;
        const Run_Result run = Run(data, "--seed 7 --seconds 60", Make_Content({{name, scene}}));
        EXPECT_EQ(run.Exit_Code, 1) << Bot_Lines(run.Output);
        EXPECT_NE(run.Output.find("[error] Autoplay: level " + std::string(name) +
                                  ": the game went back to the home screen before the level was completed; "
                                  "giving up"),
                  std::string::npos)
            << run.Output;
        EXPECT_EQ(run.Output.find("every level completed"), std::string::npos);
        Engine::Key_Value_Store store;
        ASSERT_TRUE(store.Open(data / "save.db"));
        EXPECT_EQ(store.Get_Int("Current_Level_Index", 0), 0) << "the bad level is not counted";
    }
}

} // namespace
