/*
 * Runs the game's content check on a scratch copy of the shipped content and compares its report
 * with what is expected. One test leaves the copy as it is and expects no errors and full counts;
 * the other walks a table of planted faults, each an edit of the copied JSON with the exact error
 * lines it must cause. The folder is made anew before each fault, and every check builds its own
 * runtime, so no case sees the edits of another. The expected lines quote object paths, list
 * positions and message wording, so a change to the shipped scenes or to a message needs the
 * matching change here.
 */
#include "engine/animation/Animation_System.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/particles/Particle_Types.h"
#include "engine/physics/Physics_World.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "engine/tween/Tween_Service.h"
#include "engine/ui/Ui_Runtime.h"
#include "game/app/Content_Check.h"
#include "game/app/Game_Types.h"
#include "game/play/Level_Section.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace Frosting_Test {
namespace {

namespace fs = std::filesystem;

// A step kind of a later branch, as it would use the check's hook: one rule about a field and one about
// an object below the step.
class Hooked_Step : public Frosting::Level_Section {
public:
    // Off by default, so a step whose JSON sets no fields breaks the first rule.
    bool Has_Item = false;
    static void Declare_Fields(Engine::Field_Table<Hooked_Step>& table) {
        table.Add("Has_Item", &Hooked_Step::Has_Item);
    }
    // The base class's rules run first, then the two of this kind. Neither rule ends the check, so
    // a step that breaks both gives two lines, in this order.
    void Check_Content(Frosting::Level_Check& check) const override {
        Level_Section::Check_Content(check);
        if (!Has_Item) check.Add("Has_Item", "a hooked step needs its item");
        // An empty field name leaves the field part out of the error line. The third argument
        // names an object below the step, and the line then carries that object's path. The
        // message for a child that is present is no real fault: it makes the path visible to the
        // test.
        if (!Get_Object().Find_Path("Start_Pos"))
            check.Add({}, "no child \"Start_Pos\"");
        else
            check.Add("Start_Pos_Field", "seen below", "Start_Pos");
    }
    void On_Pointer_Down(glm::vec2) override {}
    void On_Drag(glm::vec2) override {}
    void On_Pointer_Up(glm::vec2) override {}

protected:
    using Level_Section::Start_Section;
    // An override hides the base class's other overloads of the same name; the using line above
    // keeps them visible.
    void Start_Section() override {}
};

// The painting step of the first level, as a full path from the scene's root. Error lines name
// objects this way.
const std::string Step_01 = "Level_Control/Player/Level_Sections_Group/Cream_Top";
// Begins right after the closing quote of the object's path. The switched-off guide and the
// transparent one share it, as the check treats both as drawing nothing.
const std::string Guide_Message =
    ": component Regular_Paint: field \"Brush_Group\": Guided_Painting is on but the guide under this group "
    "draws nothing (no active child with a visible sprite or mesh): its coverage has no measure and the step "
    "never completes";
// Stops after the field name, so that a case can add the position in the list and the message.
// Positions count from 0: \"Level_05\" is [4].
const std::string Game_Levels =
    "content/scenes/Main.json: object \"Game_Control\": component Game_Control: field \"Levels\": ";

// Used twice by one case: alone for the template's own file, and after the path of the object in
// the main scene that is made from the template.
const std::string Fade_Error = "content/templates/Loading_Screen.json: object \"Loading_Screen\": component "
                               "Loading_Screen: field \"Fade_Duration\": must be between 0 and 10";

// The start of an object step's error line.
std::string Step_Line(const std::string& level, const std::string& step, const std::string& kind) {
    // Ends with a colon and a space, so a case appends either a field with its message or a bare
    // message. The group's name is fixed here, so this does not fit scenes from Level_With_Group,
    // whose group is called \"Group\".
    return "content/scenes/" + level + ".json: object \"Level_Control/Player/Level_Sections_Group/" + step +
           "\": component " + kind + ": ";
}

// With one paint layer listed, the first painting step takes it and the second is the first to go
// without.
std::string Second_Step_Without_Layer(const std::string& level, const std::string& step) {
    return "content/scenes/" + level + ".json: object \"Level_Control/Player/Level_Sections_Group/" + step +
           "\": component Regular_Paint: painting step 2 of the level has no paint layer: Settings "
           "\"Paint_Layers\" in the main scene lists 1";
}

// A level scene with the root, the player and the step group, and what the group holds.
std::string Level_With_Group(const std::string& group_children) {
    // The argument goes into the JSON as it is, so it must be one object or several separated by
    // commas. Whatever it holds is reported under \"Level_Control/Player/Group\".
    return R"({"objects": [{"name": "Level_Control",
      "components": [{"type": "Level_Control", "fields": {"Player_Control": "Level_Control/Player"}}],
      "children": [{"name": "Player",
        "components": [{"type": "Player_Control",
                        "fields": {"Level_Sections_Group": "Level_Control/Player/Group"}}],
        "children": [{"name": "Group", "children": [)" +
           group_children + "]}]}]}]}";
}

// The shipped content, copied to a scratch folder where a case plants its faults, then checked.
struct Content_Check_Test : ::testing::Test {
    fs::path Folder;
    void SetUp() override {
        Engine::Log_Set_Console(false);
        // The process id and a random number keep test processes running side by side, and
        // repeated calls within one test, out of each other's folders.
        Folder = fs::temp_directory_path() / ("frosting_check_" + std::to_string(::getpid()) + "_" +
                                              std::to_string(std::random_device{}()));
        // Faults are planted in this copy only; the source tree's content stays as it is.
        fs::copy(fs::path(FROSTING_SOURCE_DIR) / "content", Folder, fs::copy_options::recursive);
    }
    void TearDown() override {
        // With an error code passed in, a folder that cannot be removed does not throw out of the
        // teardown.
        std::error_code error;
        fs::remove_all(Folder, error);
    }
    // A file that cannot be opened reads as empty text without an error of its own. The replacing
    // helpers then fail because they do not find their text.
    std::string Read(const std::string& file) const {
        std::ifstream in(Folder / file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Replaces the whole file, or creates it along with its parent folders, so a case can also add
    // a scene or template.
    void Write(const std::string& file, const std::string& text) const {
        fs::create_directories((Folder / file).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is
        // written out before the check reads the file.
        std::ofstream(Folder / file) << text;
    }
    // Replaces every occurrence; the text must be there, so a case cannot plant nothing.
    void Replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = Read(file);
        ASSERT_NE(text.find(from), std::string::npos) << file << " has no " << from;
        // The search goes on behind the inserted text. Some replacements contain the text they
        // replace, such as the guide's name with \"active\" added after it; searching from the
        // same place would find it again without end.
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
        Write(file, text);
    }
    // Replaces the text from the first occurrence of from up to and including the next end: a whole list
    // or object of a field, whatever its layout.
    void Replace_Span(const std::string& file, const std::string& from, const std::string& end,
                      const std::string& to) const {
        std::string text = Read(file);
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        const std::size_t stop = text.find(end, at + from.size());
        ASSERT_NE(stop, std::string::npos) << file << " has no " << end << " after " << from;
        // The end text is cut too. With the start at 10 and a closing bracket at 40, 40 + 1 - 10 =
        // 31 characters go. The first end text found closes the span, so a list with lists inside
        // it would be cut too early.
        text.replace(at, stop + end.size() - at, to);
        Write(file, text);
    }
    // The main scene's level list cut to its first five levels, the ones the painting cases name.
    void Keep_First_Five_Levels() const {
        std::string text = Read("scenes/Main.json");
        const std::size_t from = text.find("\"Level_05\"");
        ASSERT_NE(from, std::string::npos);
        const std::size_t to = text.find(']', from);
        // Everything from the fifth name up to the closing bracket gives way to that name alone.
        // The bracket stays, so the list remains valid JSON without a trailing comma.
        text.replace(from, to - from, "\"Level_05\"");
        Write("scenes/Main.json", text);
    }
    // Reads the scratch folder as it stands at the call, so a case must plant its fault first. The
    // runtime lives only for this call; the report is returned by value.
    Frosting::Content_Check::Report Check() const {
        Engine::Runtime runtime(Engine::Runtime_Options{.Fixed_Frame_Time = 0.02f});
        // Clips come from their own folder and not from the scratch copy, which is why the missing
        // clip's error line shows a path under that folder. No audio device is opened.
        Engine::Install_Audio(runtime, FROSTING_CLIP_DIR, Engine::Audio_Options{.Open_Device = false});
        Engine::Install_Haptics(runtime, Engine::Haptics_Options{.Use_Devices = false});
        Engine::Install_Ui(runtime, Engine::Ui_Options{.Screen_Size = {540.0f, 960.0f}});
        Engine::Install_Tweens(runtime);
        Engine::Install_Physics(runtime);
        Engine::Install_Animation(runtime);
        Frosting::Register_Game_Types(runtime.Get_Types());
        // Makes the test's own step kind known by name, so that a level's JSON can use it as a
        // component type.
        runtime.Get_Types().Register<Hooked_Step>("Hooked_Step");
        Engine::Register_Render_Types(runtime);
        Engine::Register_Particle_Types(runtime);
        Engine::Register_Render_Asset_Kinds(Engine::Install_Content(runtime, Folder));
        return Frosting::Content_Check::Check(runtime, "Main");
    }
};

TEST_F(Content_Check_Test, The_Shipped_Content_Passes_With_Every_Level_Template_And_Asset_Checked) {
    const auto report = Check();
    // The streamed part is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(report.Errors.empty()) << report.Errors.front();
    std::size_t level_files = 0; // every shipped level file is in the list
    // rfind with position 0 matches only at the start of the name, and each match adds 1.
    // Main.json and Free_Mode.json therefore do not count as levels.
    for (const auto& entry : fs::directory_iterator(Folder / "scenes"))
        level_files += entry.path().filename().string().rfind("Level_", 0) == 0;
    EXPECT_EQ(report.Levels, level_files);
    std::size_t templates = 0;
    // Counts template files whether or not a scene uses them, so the check has to go through the
    // folder and not just follow the scenes' references.
    for (const auto& entry : fs::directory_iterator(Folder / "templates"))
        templates += entry.path().extension() == ".json";
    EXPECT_EQ(report.Templates, templates);
    // A lower bound, so that adding assets does not break the test.
    EXPECT_GT(report.Assets, 40u);
}

// Plant gets the fixture as const: it changes files in the scratch folder, never the fixture. An
// empty Expected means that the edit must pass the check.
struct Planted_Fault {
    std::string Name;
    std::function<void(const Content_Check_Test&)> Plant;
    std::vector<std::string> Expected; // every error line, in order
};

TEST_F(Content_Check_Test,
       Each_Planted_Fault_Is_Found_With_File_Object_And_Field_And_All_Are_Reported_At_Once) {
    const std::vector<Planted_Fault> faults = {
        {"a guide that is switched off",
         [](const auto& t) {
             t.Replace("scenes/Level_01.json", "\"name\": \"Guide_Full_Top\",",
                       "\"name\": \"Guide_Full_Top\", \"active\": false,");
         },
         {"content/scenes/Level_01.json: object \"" + Step_01 + "\"" + Guide_Message}},
        {"a guide of alpha 0 everywhere",
         [](const auto& t) {
             // The guide object stays active here; only its colour's alpha is 0. This covers the
             // visibility half of the rule, where the case before covers the active half.
             t.Replace("scenes/Level_01.json", "\"Sprite\": \"Guide_Full_Top_Sprite\"",
                       "\"Sprite\": \"Guide_Full_Top_Sprite\", \"Color\": [1, 1, 1, 0]");
         },
         {"content/scenes/Level_01.json: object \"" + Step_01 + "\"" + Guide_Message}},
        {"more painting steps than paint layers",
         [](const auto& t) {
             // The list is matched as literal text, spaces included, so changing the layers in the
             // main scene means changing this text as well.
             t.Replace("scenes/Main.json",
                       "[\"Paint_Layer_00\", \"Paint_Layer_01\", \"Paint_Layer_02\", \"Paint_Layer_03\", "
                       "\"Paint_Layer_04\", \"Paint_Layer_05\", \"Paint_Layer_06\", \"Paint_Layer_07\"]",
                       "[\"Paint_Layer_00\"]");
             // Later levels with more than one painting step would add their own lines to the
             // expected list. The free decorating scene is not in the level list, so it is checked
             // all the same and reports its second and third steps.
             t.Keep_First_Five_Levels();
         },
         {Second_Step_Without_Layer("Level_02", "Chocolate_Ring"),
          Second_Step_Without_Layer("Level_03", "Berry_Swirl"),
          Second_Step_Without_Layer("Level_04", "Lemon_Star"),
          Second_Step_Without_Layer("Level_05", "Raspberry_Heart"),
          // The free decorating scene is checked as a level is.
          Second_Step_Without_Layer("Free_Mode", "Sauce"),
          "content/scenes/Free_Mode.json: object \"Level_Control/Player/Level_Sections_Group/Powder\": "
          "component Regular_Paint: painting step 3 of the level has no paint layer: Settings "
          "\"Paint_Layers\" in the main scene lists 1"}},
        {"a painting step without a drop template",
         [](const auto& t) {
             t.Replace("scenes/Level_01.json", "\"Brush_Template\": \"Paint_Drop\",",
                       "\"Brush_Template\": null,");
         },
         {"content/scenes/Level_01.json: object \"" + Step_01 +
          "\": component Regular_Paint: field \"Brush_Template\": a painting step needs a drop template: "
          "none "
          "is set"}},
        {"a level without its player",
         [](const auto& t) {
             // The steps are reached through the player, so a level without one gives this single
             // line.
             t.Replace("scenes/Level_03.json", "\"Player_Control\": \"Level_Control/Player\"",
                       "\"Player_Control\": null");
         },
         {"content/scenes/Level_03.json: object \"Level_Control\": component Level_Control: field "
          "\"Player_Control\": not set: the level has no steps to play"}},
        {"a level without the Level_Control root",
         [](const auto& t) { t.Write("scenes/Level_05.json", R"({"objects": [{"name": "Stage"}]})"); },
         {"content/scenes/Level_05.json: no root object \"Level_Control\" with a Level_Control: the game "
          "cannot link the level"}},
        {"a level with no step",
         [](const auto& t) { t.Write("scenes/Level_05.json", Level_With_Group(R"({"name": "Empty"})")); },
         {"content/scenes/Level_05.json: object \"Level_Control/Player/Group\": has no step to start (no "
          "level "
          "step on it or below it)"}},
        {"a level name with no scene",
         [](const auto& t) { t.Replace("scenes/Main.json", "\"Level_05\",", "\"Level_5\","); },
         {Game_Levels + "[4]: no level scene \"Level_5\" (content/scenes/Level_5.json)"}},
        {"the main scene listed as a level",
         [](const auto& t) { t.Replace("scenes/Main.json", "\"Level_05\",", "\"Main\","); },
         {Game_Levels + "[4]: names the main scene \"Main\" as a level"}},
        {"a sound clip that is not there",
         [](const auto& t) { t.Replace("scenes/Main.json", "\"Clip\": \"Bell\"", "\"Clip\": \"Bel\""); },
         {"content/scenes/Main.json: object \"Audio_Control/Bell\": component Audio_Source: field \"Clip\": "
          "no "
          "sound clip \"Bel\" (" +
          (fs::path(FROSTING_CLIP_DIR) / "Bel.wav").string() + ")"}},
        {"a fade so long that every level start looks hung",
         [](const auto& t) {
             // Far above the limit of 10. The fault shows up twice: first where the main scene
             // uses the template, then in the template's own file.
             t.Replace("templates/Loading_Screen.json", "\"Fade_Duration\": 0.25", "\"Fade_Duration\": 1e6");
         },
         {"content/scenes/Main.json: object \"Canvas/#9\": template \"Loading_Screen\": " + Fade_Error,
          Fade_Error}},
        {"a free decorating scene whose first tool is not its first painting step",
         [](const auto& t) {
             // The comma goes with the path, so the list stays valid JSON. The tool that came
             // second is now at [0], while the scene's painting steps keep their order.
             t.Replace("scenes/Free_Mode.json", "\"Level_Control/Player/Level_Sections_Group/Icing\",", "");
         },
         {"content/scenes/Free_Mode.json: object \"Level_Control\": component Free_Decorating: field "
          "\"Tools\": [0] must be the scene's first painting step"}},
        {"a template no scene uses",
         [](const auto& t) { t.Write("templates/Stray.json", R"({"name": "Stray", "positon": [0, 0, 0]})"); },
         {"content/templates/Stray.json: object \"Stray\": unknown key \"positon\""}},
        {"a step kind's own rules, through the hook",
         [](const auto& t) {
             // \"Hooked\" has neither the item nor the child and gives two lines. \"Hooked_2\" has
             // both and gives only the \"seen below\" line, whose object path ends in the child's
             // name.
             t.Write("scenes/Level_05.json",
                     Level_With_Group(R"({"name": "Hooked", "components": [{"type": "Hooked_Step"}]},
                                         {"name": "Hooked_2", "components": [{"type": "Hooked_Step",
                                          "fields": {"Has_Item": true}}], "children": [{"name": "Start_Pos"}]})"));
         },
         {"content/scenes/Level_05.json: object \"Level_Control/Player/Group/Hooked\": component "
          "Hooked_Step: "
          "field \"Has_Item\": a hooked step needs its item",
          "content/scenes/Level_05.json: object \"Level_Control/Player/Group/Hooked\": component "
          "Hooked_Step: "
          "no child \"Start_Pos\"",
          "content/scenes/Level_05.json: object \"Level_Control/Player/Group/Hooked_2/Start_Pos\": component "
          "Hooked_Step: field \"Start_Pos_Field\": seen below"}},
        {"a balloon step without cups",
         [](const auto& t) {
             // The bowls and dip kinds stay listed. More of them than cups is no fault, so only
             // the empty cup list is reported.
             t.Replace_Span("scenes/Level_13.json", "\"Choco_Cups\": [", "]", "\"Choco_Cups\": []");
         },
         {Step_Line("Level_13", "Chocolate_Cup", "Choco_Balloon") +
          "field \"Choco_Cups\": a balloon step needs at least one cup (one per dip): none is listed"}},
        {"a balloon step with fewer bowls and dip kinds than cups, and a cup not set",
         [](const auto& t) {
             t.Replace_Span("scenes/Level_14.json", "\"Choco_Bowls\": [", "]", "\"Choco_Bowls\": []");
             t.Replace_Span("scenes/Level_14.json", "\"Dip_Animations\": [", "]",
                            "\"Dip_Animations\": [\"Dip\"]");
             // The cup becomes null but keeps its place in the list, so it still counts: the lines
             // below compare 0 bowls and 1 dip kind with 2 cups.
             t.Replace("scenes/Level_14.json",
                       "\"Level_Control/Player/Level_Sections_Group/Chocolate_Cup/Balloon_Root/Cup_2\"",
                       "null");
         },
         {Step_Line("Level_14", "Chocolate_Cup", "Choco_Balloon") + "field \"Choco_Cups\": [0]: not set",
          Step_Line("Level_14", "Chocolate_Cup", "Choco_Balloon") +
              "field \"Choco_Bowls\": lists 0 bowls for 2 cups: every dip needs its bowl",
          Step_Line("Level_14", "Chocolate_Cup", "Choco_Balloon") +
              "field \"Dip_Animations\": lists 1 dip kind for 2 cups: every dip needs its kind"}},
        {"a sprinkle step with items to drop and no templates",
         [](const auto& t) {
             t.Replace_Span("scenes/Level_15.json", "\"Drop_Object_List\": [", "]",
                            "\"Drop_Object_List\": []");
         },
         {Step_Line("Level_15", "Rainbow_Sprinkles", "Drop_Small_Items") +
          "field \"Drop_Object_List\": no template to make 60 items from (Drop_Count)"}},
        {"a sprinkle step with nothing to drop needs no templates",
         [](const auto& t) {
             // The same empty list as in the case before, but with a Drop_Count of 0. Templates
             // are required only when there are items to make, so no error is expected.
             t.Replace_Span("scenes/Level_15.json", "\"Drop_Object_List\": [", "]",
                            "\"Drop_Object_List\": []");
             t.Replace("scenes/Level_15.json", "\"Drop_Count\": 60", "\"Drop_Count\": 0");
         },
         {}},
        {"a stencil step without its stencil",
         [](const auto& t) {
             t.Replace("scenes/Level_08.json",
                       "\"Stencil\": \"Level_Control/Player/Level_Sections_Group/Sugar_Stars/Stencil\"",
                       "\"Stencil\": null");
         },
         {Step_Line("Level_08", "Sugar_Stars", "Stencil_Paint") +
          "field \"Stencil\": a stencil step needs its stencil: none is set"}},
        {"a drag step with nothing to carry",
         [](const auto& t) {
             // Turning the template reference into a plain name leaves a bare object in its place.
             // The Rigid_Body that came with the template is gone, and the step has nothing else
             // to carry.
             t.Replace("scenes/Level_09.json", "\"template\": \"Strawberry\",", "\"name\": \"Bare\",");
         },
         {Step_Line("Level_09", "Strawberry_Topping", "Drag_Drop_Item") +
          "no Rigid_Body on the step or below it: there is nothing to carry"}},
        {"a drag step whose start template has \"Start_Pos\" only deeper down",
         [](const auto& t) {
             // \"Start_Pos\" sits under \"Stand\", two levels below the root. A search through all
             // descendants would find it; the rule accepts direct children only.
             t.Write(
                 "templates/Deep_Start.json",
                 R"({"name": "Deep_Start", "children": [{"name": "Stand", "children": [{"name": "Start_Pos"}]}]})");
             t.Replace("scenes/Level_09.json", "\"Start_Pos_Root_Template\": \"Drag_Drop_Start\"",
                       "\"Start_Pos_Root_Template\": \"Deep_Start\"");
         },
         {Step_Line("Level_09", "Strawberry_Topping", "Drag_Drop_Item") +
          "field \"Start_Pos_Root_Template\": the template's root has no direct child \"Start_Pos\": the "
          "object has no place to wait"}},
        {"drag steps without the guide's render layer",
         [](const auto& t) { t.Write("layers.json", R"({"Default": 0, "Effects": 1, "UI": 5})"); },
         [] {
             // A lambda called on the spot, so that the nine lines can share one message. They
             // follow the order of the check: the levels as the main scene lists them, then the
             // free decorating scene.
             const std::string text = "the content's layer table has no render layer \"Drag_Drop_Layer_00\" "
                                      "(content/layers.json): the step has no guide or shadow";
             return std::vector<std::string>{
                 Step_Line("Level_09", "Strawberry_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Level_11", "Cherry_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Level_12", "Macaron_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Level_12", "Strawberry_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Level_24", "Candle_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Level_25", "Chocolate_Bar_Topping", "Drag_Drop_Item") + text,
                 Step_Line("Free_Mode", "Strawberry", "Drag_Drop_Item") + text,
                 Step_Line("Free_Mode", "Cherry", "Drag_Drop_Item") + text,
                 Step_Line("Free_Mode", "Macaron", "Drag_Drop_Item") + text};
         }()},
        {"faults in three files at once",
         [](const auto& t) {
             // A fault in one file does not stop the check of the others. The lines come in the
             // order level scene, level list, template, whatever order the faults are planted in.
             t.Replace("scenes/Level_01.json", "\"name\": \"Guide_Full_Top\",",
                       "\"name\": \"Guide_Full_Top\", \"active\": false,");
             t.Replace("scenes/Main.json", "\"Level_05\",", "\"Level_5\",");
             t.Write("templates/Stray.json", R"({"name": "Stray", "positon": [0, 0, 0]})");
         },
         {"content/scenes/Level_01.json: object \"" + Step_01 + "\"" + Guide_Message,
          Game_Levels + "[4]: no level scene \"Level_5\" (content/scenes/Level_5.json)",
          "content/templates/Stray.json: object \"Stray\": unknown key \"positon\""}},
    };
    for (const Planted_Fault& fault : faults) {
        SCOPED_TRACE(fault.Name);
        // The test framework calls these two once per test, so the loop calls them itself to give
        // each fault a clean copy. The first round throws away the folder made before the test;
        // the last folder is removed by the framework's own teardown.
        TearDown();
        SetUp();
        fault.Plant(*this);
        // Compares whole lists: a missing line, an extra one or a different order fails the case,
        // and the trace above names which fault it was.
        EXPECT_EQ(Check().Errors, fault.Expected);
    }
}

} // namespace
} // namespace Frosting_Test
