/*
 * Checks the sprinkle steps in the shipped level files against the template library, without
 * playing any level. A helper reads the main scene for its list of levels, walks each level's
 * object tree and returns the fields of each sprinkle step it finds. The test then instantiates
 * every named template and compares the mixes between steps.
 */
#include "Drop_Items_Fixture.h"

#include "engine/content/Content_File.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/render/Mesh_Renderer.h"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

using namespace Frosting_Test;

namespace {

// The sprinkles steps of the shipped levels in the main scene's list, as level name and step fields.
std::vector<std::pair<std::string, nlohmann::json>> Shipped_Sprinkle_Steps() {
    const std::filesystem::path scenes = std::filesystem::path(FROSTING_SOURCE_DIR) / "content/scenes";
    std::string text, error;
    // ASSERT macros need a void function, so a failed read is only recorded here and the code goes
    // on to the parse, which throws on text that is not valid JSON.
    EXPECT_TRUE(Engine::Read_Content_File(scenes / "Main.json", text, error)) << error;
    std::vector<std::pair<std::string, nlohmann::json>> steps;
    // A std::function captured by reference, because the lambda has to call itself for the
    // children.
    std::function<void(const std::string&, const nlohmann::json&)> walk = [&](const std::string& level,
                                                                              const nlohmann::json& object) {
        for (const auto& component : object.value("components", nlohmann::json::array()))
            if (component.value("type", "") == "Drop_Small_Items")
                steps.emplace_back(level, component["fields"]);
        for (const auto& child : object.value("children", nlohmann::json::array()))
            walk(level, child);
    };
    const nlohmann::json main = nlohmann::json::parse(text);
    // Relies on the first component of Game_Control holding the Levels list: operator[] on a const
    // json object requires the key to exist.
    for (const auto& object : main["objects"])
        if (object["name"] == "Game_Control")
            for (const auto& name : object["components"][0]["fields"]["Levels"]) {
                std::string level_text;
                EXPECT_TRUE(Engine::Read_Content_File(scenes / (name.get<std::string>() + ".json"),
                                                      level_text, error));
                const nlohmann::json level_json = nlohmann::json::parse(level_text);
                for (const auto& root : level_json["objects"])
                    walk(name.get<std::string>(), root);
            }
    return steps;
}

} // namespace

// At least three shipped levels drop sprinkles, each a different mix, and every item they name is a
// sprinkle that falls: a mesh to see, a collider and a rigid body of its own.
TEST_F(Drop_Items_Fixture, The_Shipped_Sprinkle_Levels_Name_Templates_That_Fall) {
    const auto steps = Shipped_Sprinkle_Steps();
    // Without this check an empty result would skip the loop and pass.
    ASSERT_GE(steps.size(), 3u);
    // Sets ignore order and repeats, so the lists A, B, A and B, A count as the same mix.
    std::set<std::set<std::string>> mixes;
    Engine::Scene_Object* scratch = Level->Create_Object("Scratch");
    // Keeps the instances inactive in the hierarchy, as they are only inspected.
    scratch->Set_Active(false);
    for (const auto& [level, fields] : steps) {
        ASSERT_TRUE(fields.contains("Drop_Object_List")) << level;
        // A step that leaves the count out is read as 20 and passes; only a written zero or
        // negative value fails.
        EXPECT_GT(fields.value("Drop_Count", 20), 0) << level;
        std::set<std::string> mix;
        for (const auto& name : fields["Drop_Object_List"]) {
            mix.insert(name.get<std::string>());
            auto made_from = Library.Get_Template(name.get<std::string>());
            ASSERT_TRUE(made_from) << level << ": " << name;
            Engine::Scene_Object* item = made_from->Instantiate(*scratch);
            ASSERT_NE(item, nullptr) << name;
            EXPECT_NE(item->Get_Component<Engine::Mesh_Renderer>(), nullptr) << name;
            EXPECT_NE(item->Get_Component<Engine::Collider>(), nullptr) << name;
            EXPECT_NE(item->Get_Component<Engine::Rigid_Body>(), nullptr) << name;
        }
        mixes.insert(mix);
    }
    // Equal mixes collapse into one entry: three steps of which two match give 2 against 3. The
    // comparison is per step, so two steps in one level must differ as well.
    EXPECT_EQ(mixes.size(), steps.size());
    for (const auto& line : Log.Lines())
        EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
}
