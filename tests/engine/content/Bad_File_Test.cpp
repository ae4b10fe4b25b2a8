/*
 * Feeds the loader content that is broken in one way per case and checks that the load fails with
 * one error line saying where, while the running game is left untouched. Small helpers build the
 * JSON text, and the table in Cases() pairs each text with the fragments its error must contain.
 * The parameterised test walks that table by index, writes the files, loads the scene and then
 * proves that a good scene still loads. A separate test puts things other than regular files at a
 * scene's path.
 */
#include "Content_Fixture.h"

#include <functional>
#include <sys/stat.h>

using namespace Engine;

namespace {

// {"objects": [{"name": "Level_Control", "components": [{"type": "Every_Field", "fields": {<fields>}}]}]}
std::string With_Fields(const std::string& fields) {
    // The text goes in between the braces unparsed, so a case gives bare members such as "Small":
    // 300 and may be as malformed as it likes.
    return R"({"objects": [{"name": "Level_Control", "components": [{"type": "Every_Field", "fields": {)" +
           fields + "}}]}]}";
}
// The object becomes the only entry of the list, which is why a case without a name is reported as
// object "#0".
std::string With_Object(const std::string& object) {
    return R"({"objects": [)" + object + "]}";
}

// The first loop opens an object and its children array per level, the second closes them in
// reverse. Two levels give {"objects": [{"name": "N", "children": [{"name": "N", "children":
// []}]}]}. Each object costs two JSON levels, so the 70 used below make 142 with the outer pair:
// past the limit of 64 objects but under the 200 for JSON, so the object limit is the one that
// answers.
std::string Nested_Objects(int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i)
        text += R"({"name": "N", "children": [)";
    for (int i = 0; i < levels; ++i)
        text += "]}";
    return text + "]}";
}

// Builds a list of zeros with no comma before the first, so 3 gives 0,0,0. The case below asks for
// 100001, one more than an array may hold.
std::string Many_Weights(std::size_t count) {
    std::string list;
    for (std::size_t i = 0; i < count; ++i)
        list += i ? ",0" : "0";
    return With_Fields("\"Weights\": [" + list + "]");
}

// One instance makes the root and its children, so 999 children come to 1000 objects.
std::string Wide_Template(int children) {
    std::string text = R"({"name": "Wide", "children": [)";
    for (int i = 0; i < children; ++i)
        text += std::string(i ? "," : "") + R"({"name": "C"})";
    return text + "]}";
}

// With the 999-child template, 101 instances make 101000 objects plus Root, above the limit of
// 100000. The scene text itself stays short, so the limit has to count what templates expand to
// and not what the file lists.
std::string Many_Instances(int count) {
    std::string list;
    for (int i = 0; i < count; ++i)
        list += std::string(i ? "," : "") + R"({"template": "Wide"})";
    return With_Object(R"({"name": "Root", "children": [)" + list + "]}");
}

struct Bad_File_Case {
    const char* Name;
    // A function, so that the large texts are built when their case runs and not when the table is
    // made.
    std::function<std::string()> Text;
    std::vector<std::string> Expected; // fragments of the one error line
    // The name handed to Load. Text is written to disk just when this is "Case"; other names stand
    // for a scene that is absent or is not a plain name, and their Text is ignored.
    std::string Scene = "Case";        // "" writes no file
    // Pairs of a path below the content root and the text to write there before the load.
    std::vector<std::pair<std::string, std::function<std::string()>>> Extra_Files = {};
};

// The table is a static inside a function so that it is built on first use. The suite below asks
// for its size and names while globals are being initialised, and a plain global would depend on
// the order of that.
const std::vector<Bad_File_Case>& Cases() {
    using F = std::function<std::string()>;
    // These wrappers keep just the pointer to the text, which is sound only for string literals,
    // as they last for the whole run. A pointer into a temporary string would dangle by the time
    // the case runs.
    auto t = [](const char* text) { return F([text] { return std::string(text); }); };
    auto fields = [](const char* text) { return F([text] { return With_Fields(text); }); };
    auto object = [](const char* text) { return F([text] { return With_Object(text); }); };
    // Some inputs are chosen to meet one particular check. Column 27 in the first case is the
    // brace after the stray comma. 1e999 is too large even for a double and fails in the parser,
    // while 1e300 parses but does not fit the float field. 300 does not fit the 8-bit Small. The
    // 300 open brackets are never closed, yet the depth limit must be reported and not the missing
    // end.
    static const std::vector<Bad_File_Case> cases = {
        {"Malformed_Json",
         t(R"({"objects": [{"name": "A",}]})"),
         {"content/scenes/Case.json: parse error at line 1, column 27"}},
        {"Empty_File", t(""), {"content/scenes/Case.json: parse error"}},
        {"Invalid_Utf8",
         t("{\"objects\": [{\"name\": \"\xff\"}]}"),
         {"content/scenes/Case.json: parse error"}},
        {"Not_A_Scene",
         t("[1, 2]"),
         {"content/scenes/Case.json: expected {\"objects\": [...]}, found an array"}},
        {"Unknown_Top_Key",
         t(R"({"objects": [], "objcts": []})"),
         {"content/scenes/Case.json: unknown key \"objcts\""}},
        {"Unknown_Type",
         object(R"({"name": "Level_Control", "components": [{"type": "Nope"}]})"),
         {"content/scenes/Case.json: object \"Level_Control\": component #0: unknown component type "
          "\"Nope\""}},
        {"Bad_Component_Entry",
         object(R"({"name": "Level_Control", "components": [5]})"),
         {"object \"Level_Control\": component #0: expected {\"type\""}},
        {"Unknown_Component_Key",
         object(R"({"name": "A", "components": [{"type": "Marker", "field": {}}]})"),
         {"object \"A\": component #0: unknown key \"field\""}},
        {"Unknown_Field",
         fields(R"("Sped": 1)"),
         {"content/scenes/Case.json: object \"Level_Control\": component Every_Field: unknown field "
          "\"Sped\""}},
        {"Wrong_Value_Type",
         object(R"({"name": "Level_Control", "children": [{"name": "Plate", "components": [
                    {"type": "Every_Field", "fields": {"Speed": "fast"}}]}]})"),
         {"content/scenes/Case.json: object \"Level_Control/Plate\": component Every_Field: field \"Speed\": "
          "expected a number"}},
        {"Wrong_Item_Type", fields(R"("Weights": [1, "x"])"), {"field \"Weights\": [1]: expected a number"}},
        {"Short_Vector", fields(R"("Offset": [1, 2])"), {"field \"Offset\": expected an array of 3 numbers"}},
        {"Bad_Enum",
         fields(R"("Flavour": "Mint")"),
         {"field \"Flavour\": expected one of: Vanilla Chocolate Strawberry"}},
        {"Integer_Out_Of_Range",
         fields(R"("Small": 300)"),
         {"field \"Small\": expected an integer in range"}},
        {"Bad_Curve_Key", fields(R"("Curve": [{"time": 0}])"), {"field \"Curve\": key 0: missing \"value\""}},
        {"Misspelt_Curve_Key",
         fields(R"("Curve": [{"time": 0, "value": 1, "out_tangent": 2}])"),
         {"field \"Curve\": key 0: unknown key \"out_tangent\""}},
        {"Misspelt_Gradient_Key",
         fields(R"("Colors": {"colours": [[0, 1, 0, 0]]})"),
         {"field \"Colors\": unknown key \"colours\""}},
        {"Number_Overflow",
         fields(R"("Speed": 1e999)"),
         {"content/scenes/Case.json: number overflow parsing '1e999'"}},
        {"Beyond_Float_Range", fields(R"("Speed": 1e300)"), {"field \"Speed\": expected a number"}},
        {"Dangling_Reference",
         fields(R"("Target": "Level_Control/Nope")"),
         {"field \"Target\": no object \"Level_Control/Nope\" in this file"}},
        {"Reference_Without_Component",
         fields(R"("Marker_Ref": "Level_Control")"),
         {"field \"Marker_Ref\": object \"Level_Control\" has no component of the required type"}},
        {"Missing_Asset", fields(R"("Any_Asset": "Missing")"), {"field \"Any_Asset\": no asset \"Missing\""}},
        {"Broken_Asset",
         fields(R"("Any_Asset": "Bad_Kind")"),
         {"field \"Any_Asset\": no asset \"Bad_Kind\" (content/assets/More.json: asset \"Bad_Kind\": unknown "
          "kind "
          "\"no_such_kind\")"}},
        {"Asset_Cycle", fields(R"("Value_Asset": "Loop_A")"), {"asset cycle: Loop_A -> Loop_B -> Loop_A"}},
        {"Asset_Of_Another_Kind",
         fields(R"("Value_Asset": "Holder")"),
         {"field \"Value_Asset\": asset \"Holder\" is not of the required kind"}},
        {"Missing_Template",
         object(R"({"template": "Nope"})"),
         {"content/scenes/Case.json: object \"#0\": template \"Nope\": content/templates/Nope.json: no such "
          "file"}},
        {"Template_Name_As_Path", object(R"({"template": "../scenes/Order"})"), {"is not a plain name"}},
        {"Template_Cycle",
         object(R"({"name": "Uses_A", "template": "Cycle_A"})"),
         {"object \"Uses_A\": template \"Cycle_A\":", "template cycle: Cycle_A -> Cycle_B -> Cycle_A"}},
        {"Broken_Template",
         object(R"({"template": "Broken_Template"})"),
         {"template \"Broken_Template\": content/templates/Broken_Template.json: object \"Broken/Part\": "
          "component "
          "Marker: field \"Id\": expected an integer"}},
        {"Bad_Override_Target",
         object(R"({"template": "Holder", "overrides": {"Nope": {"tag": "x"}}})"),
         {"content/scenes/Case.json: object \"Holder\": override \"Nope\": no such object in template "
          "\"Holder\""}},
        {"Override_Key_Not_Allowed",
         object(R"({"template": "Holder", "overrides": {"Cup": {"name": "x"}}})"),
         {"object \"Holder/Cup\": unknown key \"name\""}},
        {"Overrides_Without_Template",
         object(R"({"name": "A", "overrides": {}})"),
         {"object \"A\": unknown key \"overrides\""}},
        {"Bad_Override_Field",
         object(
             R"({"template": "Holder", "components": [{"type": "Every_Field", "fields": {"Count": "x"}}]})"),
         {"content/scenes/Case.json: object \"Holder\": component Every_Field: field \"Count\": expected an "
          "integer"}},
        {"Objects_Too_Deep", [] { return Nested_Objects(70); }, {"nested deeper than 64 levels"}},
        {"Json_Too_Deep",
         [] { return std::string(300, '['); },
         {"content/scenes/Case.json: JSON nested deeper than 200 levels"}},
        {"Huge_Array",
         [] { return Many_Weights(100001); },
         {"field \"Weights\": array of 100001 items exceeds the limit of 100000"}},
        {"Too_Many_Objects",
         [] { return Many_Instances(101); },
         {"content/scenes/Case.json: object \"Root/Wide\": the file makes more than 100000 objects"},
         "Case",
         {{"templates/Wide.json", [] { return Wide_Template(999); }}}},
        {"Position_Beyond_Float_Range",
         object(R"({"name": "A", "position": [1e300, 0, 0]})"),
         {"object \"A\": \"position\": expected an array of 3 finite numbers"}},
        {"Rotation_Not_A_Vector",
         object(R"({"name": "A", "rotation": 90})"),
         {"object \"A\": \"rotation\": expected an array of 3 finite numbers"}},
        {"Unknown_Layer",
         object(R"({"name": "A", "layer": "Nope"})"),
         {"object \"A\": \"layer\": no layer named \"Nope\""}},
        {"Layer_Out_Of_Range",
         object(R"({"name": "A", "layer": 32})"),
         {"object \"A\": \"layer\": expected a layer name or an index 0..31"}},
        {"Active_Not_A_Bool",
         object(R"({"name": "A", "active": 1})"),
         {"object \"A\": \"active\": expected true or false"}},
        {"Missing_Name",
         object(R"({"tag": "x"})"),
         {"content/scenes/Case.json: object \"#0\": missing \"name\""}},
        {"Name_With_Slash", object(R"({"name": "a/b"})"), {"\"name\": expected a string without '/'"}},
        {"Unknown_Object_Key",
         object(R"({"name": "A", "positon": [0, 0, 0]})"),
         {"object \"A\": unknown key \"positon\""}},
        {"Children_Not_A_List",
         object(R"({"name": "A", "children": {}})"),
         {"object \"A\": \"children\": expected an array of objects"}},
        {"Child_Not_An_Object",
         object(R"({"name": "A", "children": [{"name": "B"}, 3]})"),
         {"object \"A/#1\": expected an object, found a number"}},
        {"Scene_Name_As_Path",
         t(""),
         {"scene name \"../templates/Holder\" is not a plain name"},
         "../templates/Holder"},
        {"Missing_Scene", t(""), {"content/scenes/Nope.json: no such file"}, "Nope"},
    };
    return cases;
}

} // namespace

// The parameter is an index into Cases(), not the case itself.
class Bad_File_Test : public Content_Fixture, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(Bad_File_Test, Fails_With_One_Clear_Line_And_The_Game_Goes_On) {
    const Bad_File_Case& bad = Cases()[GetParam()];
    // Templates and other files the scene refers to must be in place before it is loaded.
    for (const auto& [path, text] : bad.Extra_Files)
        Write(path, text());
    if (bad.Scene == "Case") Write("scenes/Case.json", bad.Text());
    // A scene that was running beforehand, to show that a failed load leaves it alone.
    Scene& running = Runtime->Get_Scenes().Create_Scene("Running");
    running.Create_Object("Keeper")->Add_Component<Content_Test::Marker>();
    // Adding the Marker to Keeper may write to the journal, so it is emptied here. Whatever
    // appears afterwards comes from the bad scene.
    Journal.clear();
    // Taken once Keeper exists and before the load, so a component left behind by the failed scene
    // would show up as a difference.
    const std::size_t updates = Runtime->Get_Lifecycle().Get_Update_Count();

    // Load also runs a frame, so the failure is complete when it returns.
    EXPECT_EQ(Load(bad.Scene), nullptr);

    const auto errors = Errors();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    // All fragments must be found in the same line; the template cycle case has two, one for the
    // place and one for the chain.
    for (const std::string& fragment : bad.Expected)
        EXPECT_NE(errors[0].find(fragment), std::string::npos)
            << "missing \"" << fragment << "\" in: " << errors[0];
    // The one scene left is Running.
    EXPECT_EQ(Runtime->Get_Scenes().Get_Scene_Count(), 1u) << "no scene is added";
    // The fixture fills Loaded from the Scene_Loaded event, so this shows that the event was not
    // raised for the bad scene.
    EXPECT_TRUE(Loaded.empty());
    EXPECT_TRUE(Journal.empty()) << "no component of the discarded scene was created";
    EXPECT_EQ(Runtime->Get_Lifecycle().Get_Update_Count(), updates);

    // The game goes on: frames run, the running scene is intact, a good scene still loads.
    Runtime->Run_Frames(3);
    EXPECT_NE(running.Find_Path("Keeper"), nullptr);
    EXPECT_NE(Load("Order"), nullptr);
    // Still the first error alone: the later frames do not report it again and the good scene adds
    // none.
    EXPECT_EQ(Errors().size(), 1u);
}

// The range excludes its end, so it covers each index of the table and new cases are picked up
// without a change here. The case names become test names, so they must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Bad_File_Test, ::testing::Range<std::size_t>(0, Cases().size()),
                         [](const auto& param_info) { return std::string(Cases()[param_info.param].Name); });

// A folder, a pipe or a device where a scene file should be is named as what it is, and is never opened
// (a pipe would block the loader for ever, a device such as /dev/zero would never end).
TEST_F(Content_Fixture, A_Folder_Or_A_Pipe_In_Place_Of_A_File_Is_Said_As_Such) {
    // The folder carries the .json ending, so the path the loader builds does exist and a mere
    // existence check would pass.
    std::filesystem::create_directories(Root / "scenes/Folder.json");
    ASSERT_EQ(::mkfifo((Root / "scenes/Pipe.json").c_str(), 0600), 0);
    // A link to the device, so the loader must judge what the link leads to and not the link
    // itself.
    std::filesystem::create_symlink("/dev/zero", Root / "scenes/Device.json");
    for (const auto& [name, line] :
         {std::pair{"Folder", "content/scenes/Folder.json: is a folder, not a file"},
          std::pair{"Pipe", "content/scenes/Pipe.json: is a pipe, not a file"},
          std::pair{"Device", "content/scenes/Device.json: is a device, not a file"}}) {
        SCOPED_TRACE(name);
        // Drops the error of the previous name, as the count below expects exactly one.
        Log.Clear();
        EXPECT_EQ(Load(name), nullptr);
        ASSERT_EQ(Errors().size(), 1u) << ::testing::PrintToString(Errors());
        EXPECT_NE(Errors()[0].find(line), std::string::npos) << Errors()[0];
    }
}
