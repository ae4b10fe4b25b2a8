/*
 * Writes a small JSON file of asset definitions into a temporary content folder, installs a
 * content library over it and checks what the library makes of each definition. Good definitions
 * are fetched by type and compared field by field with the expected object; bad ones are loaded by
 * name and their error text is searched for the asset, key and reason. Scene texts go through the
 * same library, which shows that component fields find their assets by name. Load must run before
 * anything uses the library, and the folder is removed after each test.
 */
#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Render_Types.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/render/Texture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

using namespace Engine;

namespace {

// A content folder of its own with one assets file; no renderer needed to make the assets.
struct Render_Assets_Test : ::testing::Test {
    // The test's own name is part of the path, so two tests of a run do not share a folder. The
    // name can be read here because the fixture is made while its test is current.
    std::filesystem::path Root =
        std::filesystem::temp_directory_path() /
        ("frosting_render_assets_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Runtime Run;
    // Null until Load sets it, and not deleted here: it points at the library that Install_Content
    // hands back by reference.
    Content_Library* Library = nullptr;

    // Makes the parent folders first, since opening a file for writing does not. The stream is a
    // temporary, so the text is written out and the file closed before Write returns. A path
    // starting with ".." lands beside Root, which the shader test uses.
    void Write(const std::filesystem::path& relative, const std::string& text) {
        std::filesystem::create_directories((Root / relative).parent_path());
        std::ofstream(Root / relative) << text;
    }
    // The file is on disk before the library is installed over the folder, so the library finds it
    // whenever it looks. The render types are registered last and before any asset is asked for,
    // so kinds such as "mesh" and "sprite" are known by then.
    void Load(const std::string& assets) {
        Write("assets/Render.json", assets);
        Library = &Install_Content(Run, Root);
        Register_Render_Types(Run);
    }
    void TearDown() override { std::filesystem::remove_all(Root); }
    // Loads an asset that must fail and returns the reason. If it loads after all, the check here
    // fails but the test goes on, so a loop over many cases still reports the others.
    std::string Error_Of(const std::string& name) {
        std::string error;
        EXPECT_EQ(Library->Load_Asset(name, error), nullptr);
        return error;
    }
};

TEST_F(Render_Assets_Test, Materials_Name_Their_Shader_States_And_Properties) {
    // A property's type follows from how its value is written: a hex string or a list of numbers
    // is a colour, a bare number a float, an object with "int" an integer, and another string the
    // name of an asset.
    Load(R"({
      "Paint_Layer_00": {"kind": "render_target", "size": [512, 512]},
      "Drop": {"kind": "sprite", "shape": "disc", "size": 0.24, "softness": 0.2},
      "Plate_Paint_Regular": {"kind": "material", "shader": "Lit", "properties": {
          "_BaseColor": "#ff8080", "_Layer_00_Color": [1, 0.5, 0.25, 1], "_Guide_Active": {"int": 1},
          "_Rim_Strength": 0.5, "_Layer_00": "Paint_Layer_00", "_MainTex": "Drop"}},
      "Drop_Look": {"kind": "material", "shader": "Sprite_Arc", "properties": {"_Arc2": 360}}
    })");
    auto material = Library->Get<Material>("Plate_Paint_Regular");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->Get_Shader(), Find_Builtin_Shader("Lit"));
    // Hex 80 is 128, so the channel is 128 / 255, about 0.502, and not one half. Without alpha
    // digits the alpha is 1.
    EXPECT_EQ(material->Get_Color("_BaseColor"), Color(1.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f));
    EXPECT_EQ(material->Get_Color("_Layer_00_Color"), Color(1.0f, 0.5f, 0.25f, 1.0f));
    // Looks at the stored alternative itself, which shows that the value is held as an integer and
    // not as a float that Get_Int converts.
    EXPECT_NE(std::get_if<int>(material->Find("_Guide_Active")), nullptr);
    EXPECT_EQ(material->Get_Int("_Guide_Active"), 1);
    EXPECT_FLOAT_EQ(material->Get_Float("_Rim_Strength"), 0.5f);
    const auto* layer = std::get_if<std::shared_ptr<Render_Target>>(material->Find("_Layer_00"));
    ASSERT_NE(layer, nullptr);
    // Shared pointers compare by address, so this holds only if the material and the library share
    // one target. A copy of the same size would not show what is painted into the layer.
    EXPECT_EQ(*layer, Library->Get<Render_Target>("Paint_Layer_00")) << "the shared asset itself";
    EXPECT_EQ((*layer)->Get_Size(), glm::ivec2(512, 512));
    // "Drop" is a sprite asset, yet the property holds a texture: a sprite's name is accepted
    // where a texture is wanted.
    EXPECT_NE(std::get_if<std::shared_ptr<Texture>>(material->Find("_MainTex")), nullptr);
    // The definition names no drawing state, so the material has the plain default one.
    EXPECT_EQ(material->Get_State(), Render_State{});

    auto look = Library->Get<Material>("Drop_Look");
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->Get_State(), Sprite_Render_State()) << "sprite shaders blend by default";
    auto drop = Library->Get<Sprite>("Drop");
    ASSERT_NE(drop, nullptr);
    // One number for the size sets both width and height.
    EXPECT_EQ(drop->Size, glm::vec2(0.24f));
    EXPECT_FLOAT_EQ(drop->Softness, 0.2f);
}

TEST_F(Render_Assets_Test, Materials_Read_Every_Drawing_State_And_Targets_A_Stencil_Buffer) {
    // Mask and Inside use a sprite shader and Front names no shader, so the keys are tried on top
    // of both sets of defaults.
    Load(R"({
      "Mask": {"kind": "material", "shader": "Sprite", "color_write": "none", "depth_test": "always",
               "stencil": {"reference": 3, "write_mask": 7, "pass": "replace", "depth_fail": "increment_wrap"}},
      "Inside": {"kind": "material", "shader": "Sprite", "blend": "additive", "color_write": "rgb",
                 "stencil": {"test": "equal", "reference": 3, "read_mask": 3, "fail": "invert"}},
      "Front": {"kind": "material", "cull": "front", "depth_write": false, "color_write": "a"},
      "Masked_Layer": {"kind": "render_target", "size": [64, 64], "stencil": true},
      "Plain_Layer": {"kind": "render_target", "size": [64, 64]}
    })");
    // Each expected state starts from the defaults and changes only what its definition names. As
    // whole states are compared, a key that also altered some other field would fail the test.
    Render_State mask = Sprite_Render_State();
    mask.Color_Write = Color_Write_None;
    mask.Depth_Test = e_Compare::Always;
    mask.Stencil.Reference = 3;
    mask.Stencil.Write_Mask = 7;
    mask.Stencil.Pass = e_Stencil_Op::Replace;
    mask.Stencil.Depth_Fail = e_Stencil_Op::Increment_Wrap;
    Render_State inside = Sprite_Render_State();
    inside.Blend = e_Blend_Mode::Additive;
    // "rgb" leaves only alpha unwritten.
    inside.Color_Write = Color_Write_Red | Color_Write_Green | Color_Write_Blue;
    inside.Stencil.Test = e_Compare::Equal;
    inside.Stencil.Reference = 3;
    inside.Stencil.Read_Mask = 3;
    inside.Stencil.Fail = e_Stencil_Op::Invert;
    // Front starts from the plain state, not from the sprite one, because it has no sprite shader
    // to bring other defaults.
    Render_State front;
    front.Cull = e_Cull_Mode::Front;
    front.Depth_Write = false;
    front.Color_Write = Color_Write_Alpha;
    // The first element spells out the pair type, and the two braced ones after it take the same
    // type.
    for (const auto& [name, expected] : {std::pair{"Mask", mask}, {"Inside", inside}, {"Front", front}}) {
        SCOPED_TRACE(name);
        auto material = Library->Get<Material>(name);
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->Get_State(), expected);
    }
    EXPECT_TRUE(Library->Get<Render_Target>("Masked_Layer")->Stencil);
    EXPECT_FALSE(Library->Get<Render_Target>("Plain_Layer")->Stencil) << "off unless asked";
}

TEST_F(Render_Assets_Test, Meshes_Are_Procedural_Shapes_Or_Parts_With_A_Submesh_Each) {
    // Body is a single shape and Brush a list of two parts, each with its own size and place.
    Load(R"({
      "Body": {"kind": "mesh", "shape": "cylinder", "radius": 1.3, "height": 1.0, "segments": 48},
      "Brush": {"kind": "mesh", "parts": [
          {"shape": "cylinder", "radius": 0.05, "height": 1.0},
          {"shape": "cone", "radius": 0.1, "height": 0.3, "position": [0, -0.65, 0], "rotation": [180, 0, 0]}]}
    })");
    auto body = Library->Get<Mesh>("Body");
    ASSERT_NE(body, nullptr);
    // The radius, not the diameter, reaches the bounds: the cylinder is centred on its axis and
    // ends at 1.3.
    EXPECT_NEAR(body->Get_Bounds_Max().x, 1.3f, 1e-5f);
    EXPECT_EQ(body->Get_Submeshes().size(), 1u);
    auto brush = Library->Get<Mesh>("Brush");
    ASSERT_NE(brush, nullptr);
    // One submesh for each part, so each can be given a material of its own.
    EXPECT_EQ(brush->Get_Submeshes().size(), 2u);
    // Shapes are centred on their position, so the cone of height 0.3 at -0.65 spans -0.8 to -0.5
    // and meets the lower end of the cylinder, which is 1 high, at -0.5. The half turn keeps that
    // span.
    EXPECT_NEAR(brush->Get_Bounds_Min().y, -0.8f, 1e-4f);
}

TEST_F(Render_Assets_Test, Shaders_Read_Their_Stages_From_Files_Inside_The_Content_Folder_Only) {
    Write("shaders/Ring.frag",
          "uniform float _Arc2;\nout vec4 o_Color;\nvoid main() { o_Color = vec4(_Arc2); }\n");
    // The file really exists beside the content folder, so the error for Escape must come from its
    // path and not from a missing file.
    Write("../outside.frag", "void main() {}\n");
    // Ring is a good shader and Ring_Look a material that sets nothing itself. Escape climbs out
    // of the folder with "..", and Absolute does not start from the folder at all.
    Load(R"({
      "Ring": {"kind": "shader", "input": "sprite", "fragment": "shaders/Ring.frag", "defaults": {"_Arc2": 360}},
      "Ring_Look": {"kind": "material", "shader": "Ring"},
      "Escape": {"kind": "shader", "fragment": "../outside.frag"},
      "Absolute": {"kind": "shader", "fragment": "/etc/hostname"}
    })");
    auto shader = Library->Get<Shader>("Ring");
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(shader->Input, e_Shader_Input::Sprite);
    // The source has been read from the file, since the definition's own fragment value is only a
    // path.
    EXPECT_NE(shader->Fragment_Source.find("_Arc2"), std::string::npos);
    auto look = Library->Get<Material>("Ring_Look");
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->Get_Float("_Arc2"), 360.0f) << "the shader's default";
    EXPECT_NE(Error_Of("Escape").find("not a path inside the content folder"), std::string::npos);
    EXPECT_NE(Error_Of("Absolute").find("not a path inside the content folder"), std::string::npos);
    // TearDown removes Root alone, and this file lies next to it.
    std::filesystem::remove(Root.parent_path() / "outside.frag");
}

// Counts past their range are made at the nearest bound, and one information line names file, asset and
// key for each.
TEST_F(Render_Assets_Test, Clamped_Counts_Are_Said_In_The_Log_With_File_And_Asset) {
    // Fine_Ball is within range and must add no line. Dense_Ball is over on one count and under on
    // the other, so both ends of a range are tried.
    Load(R"({
      "Fine_Ball": {"kind": "mesh", "shape": "sphere", "segments": 12, "rings": 6},
      "Dense_Ball": {"kind": "mesh", "shape": "sphere", "segments": 100000, "rings": 1},
      "Sharp_Dot": {"kind": "sprite", "shape": "disc", "resolution": 100000},
      "Wide_Colour": {"kind": "texture", "color": [1, 0, 0], "size": [3e38, 2]}
    })");
    // Starts after Load, so it holds what is logged while the assets are being made.
    Log_Capture log;
    for (const char* name : {"Fine_Ball", "Dense_Ball", "Sharp_Dot", "Wide_Colour"}) {
        std::string error;
        // A clamped count is no error: the asset must still be made.
        EXPECT_NE(Library->Load_Asset(name, error), nullptr) << error;
    }
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
        lines.push_back(line.Text);
    // The whole list is compared, so an extra line, a missing one or another order fails. Three
    // assets give four lines, in the order they are loaded and, within Dense_Ball, segments before
    // rings. The path begins with "content/" although the folder on disk has another name.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "content/assets/Render.json: asset \"Dense_Ball\": \"segments\": 100000 clamped to 512",
                  "content/assets/Render.json: asset \"Dense_Ball\": \"rings\": 1 clamped to 2",
                  "content/assets/Render.json: asset \"Sharp_Dot\": \"resolution\": 100000 clamped to 2048",
                  "content/assets/Render.json: asset \"Wide_Colour\": \"size\": " +
                      Field_Detail::Number_Text(3e38f) + " clamped to 4096"}));
}

TEST_F(Render_Assets_Test, Bad_Definitions_Name_The_Key) {
    // All these definitions sit in one file, and each must fail by itself when it is asked for.
    // Some lie just past a limit: a stencil reference of 256 where 255 is the highest, or a hole
    // exactly as wide as its disc. Others are nearly right: "bgr" has valid letters in the wrong
    // order, and "_On" is only the beginning of the declared name "_Onward", which a plain text
    // search would take for a match.
    Load(R"({
      "Typo": {"kind": "material", "shadr": "Lit"},
      "No_Shader": {"kind": "material", "shader": "Nope"},
      "Bad_Colour": {"kind": "material", "properties": {"_BaseColor": [1, "red"]}},
      "Missing_Texture": {"kind": "material", "properties": {"_MainTex": "Nothing_Here"}},
      "Bad_Shape": {"kind": "mesh", "shape": "teapot"},
      "Bad_Size": {"kind": "render_target", "size": [0, 512]},
      "Bad_Sprite": {"kind": "sprite", "shape": "blob"},
      "Bad_Int": {"kind": "material", "properties": {"_Guide_Active": {"int": 1, "float": 2}}},
      "Bad_Depth_Test": {"kind": "material", "depth_test": "lequal"},
      "Bad_Channels": {"kind": "material", "color_write": "bgr"},
      "Empty_Channels": {"kind": "material", "color_write": ""},
      "Stencil_Not_Object": {"kind": "material", "stencil": "on"},
      "Stencil_Typo": {"kind": "material", "stencil": {"pas": "replace"}},
      "Stencil_Op": {"kind": "material", "stencil": {"pass": "set"}},
      "Stencil_Reference": {"kind": "material", "stencil": {"reference": 256}},
      "Stencil_Mask": {"kind": "material", "stencil": {"read_mask": 1.5}},
      "Target_Stencil": {"kind": "render_target", "stencil": "yes"},
      "Negative_Radius": {"kind": "mesh", "shape": "sphere", "radius": -0.5},
      "Zero_Height": {"kind": "mesh", "shape": "cylinder", "height": 0},
      "Huge_Torus": {"kind": "mesh", "shape": "torus", "minor_radius": 3e38},
      "Huge_Box": {"kind": "mesh", "shape": "box", "size": [1, 1e30, 1]},
      "Negative_Plane": {"kind": "mesh", "shape": "plane", "size": [-2, 2]},
      "Huge_Part": {"kind": "mesh", "parts": [{"shape": "box"}, {"shape": "box", "scale": [1, -5000, 1]}]},
      "Far_Part": {"kind": "mesh", "parts": [{"shape": "quad", "position": [0, 2e9, 0]}]},
      "Hole_Too_Wide": {"kind": "mesh", "shape": "disc", "radius": 1, "inner_radius": 1},
      "Hole_Negative": {"kind": "mesh", "shape": "disc", "inner_radius": -0.1},
      "Hole_In_A_Box": {"kind": "mesh", "parts": [{"shape": "box", "inner_radius": 0.2}]},
      "Constant_Not_Declared": {"kind": "shader", "constants": ["_On"],
        "fragment_source": "uniform float _Onward;\nout vec4 o;\nvoid main() { o = vec4(_Onward); }\n"},
      "Constant_Not_Float": {"kind": "shader", "constants": ["_On"],
        "fragment_source": "uniform vec4 _On;\nout vec4 o;\nvoid main() { o = _On; }\n"},
      "Unknown_Piece": {"kind": "shader", "fragment": ["engine:Light_Visbility"]}
    })");
    // The failures are expected, so the console is muted for the loop. The setting outlives the
    // test unless it is put back, and the loop uses only EXPECT checks, which do not leave the
    // test before the last line does that.
    Log_Set_Console(false);
    struct Case {
        const char* Name;
        const char* Expected;
    };
    // Expected is a piece of the message, not the whole of it, so text around it may change
    // freely. Nested places are spelled from the outside in, as in "stencil" and then "pass", and
    // parts are counted from 0, so "parts"[1] is the second part.
    const Case cases[] = {
        {"Typo", "\"shadr\": unknown key"},
        {"No_Shader", "\"shader\": no built-in shader or shader asset \"Nope\""},
        {"Bad_Colour", "\"properties\": \"_BaseColor\""},
        {"Missing_Texture", "\"_MainTex\": no asset \"Nothing_Here\""},
        {"Bad_Shape", "\"shape\": expected one of"},
        {"Bad_Size", "\"size\": expected whole sizes"},
        {"Bad_Sprite", "\"shape\": expected one of: square disc ring star heart"},
        {"Bad_Int", "\"_Guide_Active\": expected {\"int\": integer}"},
        {"Bad_Depth_Test", "\"depth_test\": expected one of: always never less less_equal "
                           "equal greater_equal greater not_equal"},
        {"Bad_Channels", "\"color_write\": expected \"none\" or channels of \"rgba\" in that order"},
        {"Empty_Channels", "\"color_write\": expected \"none\" or channels of \"rgba\""},
        {"Stencil_Not_Object", "\"stencil\": expected an object"},
        {"Stencil_Typo", "\"stencil\": \"pas\": unknown key"},
        {"Stencil_Op", "\"stencil\": \"pass\": expected one of: keep zero replace increment "
                       "increment_wrap decrement decrement_wrap invert"},
        {"Stencil_Reference", "\"stencil\": \"reference\": expected an integer from 0 to 255"},
        {"Stencil_Mask", "\"stencil\": \"read_mask\": expected an integer from 0 to 255"},
        {"Target_Stencil", "\"stencil\": expected true or false"},
        {"Negative_Radius", "asset \"Negative_Radius\": \"radius\": must be between 0.0001 and 1000"},
        {"Zero_Height", "asset \"Zero_Height\": \"height\": must be between 0.0001 and 1000"},
        {"Huge_Torus", "asset \"Huge_Torus\": \"minor_radius\": must be between 0.0001 and 1000"},
        {"Huge_Box", "asset \"Huge_Box\": \"size\": must be between 0 and 1000"},
        {"Negative_Plane", "asset \"Negative_Plane\": \"size\": must be between 0 and 1000"},
        {"Huge_Part", "asset \"Huge_Part\": \"parts\"[1]: \"scale\": must be between 0 and 1000"},
        {"Far_Part", "asset \"Far_Part\": \"parts\"[0]: \"position\": must be between 0 and 1000"},
        {"Hole_Too_Wide",
         "asset \"Hole_Too_Wide\": \"inner_radius\": must be at least 0 and less than the radius"},
        {"Hole_Negative",
         "asset \"Hole_Negative\": \"inner_radius\": must be at least 0 and less than the radius"},
        {"Hole_In_A_Box", "asset \"Hole_In_A_Box\": \"parts\"[0]: \"inner_radius\": not a key of a box"},
        {"Constant_Not_Declared", "\"constants\": \"_On\" is not declared \"uniform float _On;\""},
        {"Constant_Not_Float", "\"constants\": \"_On\" is not declared \"uniform float _On;\""},
        {"Unknown_Piece", "asset \"Unknown_Piece\": \"fragment\": no engine piece \"Light_Visbility\""}};
    for (const Case& c : cases) {
        // Adds the asset's name to a failure message, which would otherwise point at the same line
        // for all cases.
        SCOPED_TRACE(c.Name);
        // Error_Of also checks that the asset did not load, so a definition wrongly accepted fails
        // here as well as in the search below.
        const std::string error = Error_Of(c.Name);
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
    Log_Set_Console(true);
}

} // namespace

namespace {

TEST_F(Render_Assets_Test, Scenes_Set_Render_Component_Fields_By_Name) {
    // An asset and an object may share a name, as Drop and Cake do below: one is looked up in the
    // library, the other in the scene.
    Load(R"({
      "Paint_Layer_00": {"kind": "render_target", "size": [128, 128]},
      "Drop": {"kind": "sprite", "shape": "disc", "size": 0.24},
      "Cake": {"kind": "mesh", "shape": "cylinder"},
      "Icing": {"kind": "material", "shader": "Lit"}
    })");
    Scene scene(Run, "Level"); // built, not live: fields are set, components not yet created
    // Fields take the forms that assets do: enum values by their names, assets by theirs, and
    // colours as a list or a hex string. Fields left out are not mentioned at all, such as the
    // drop's other settings.
    const bool loaded = Library->Load_Scene_Text(scene, R"({"objects": [
      {"name": "Paint_Camera", "components": [{"type": "Camera", "fields": {
          "Projection": "Orthographic", "Orthographic_Half_Height": 2, "Target": "Paint_Layer_00",
          "Culling_Mask": 256, "Clear_Color": [0, 0, 0, 0], "Render_Mode": "On_Demand"}}]},
      {"name": "Drop", "components": [{"type": "Sprite_Renderer", "fields": {"Sprite": "Drop", "Color": "#ff000080"}}]},
      {"name": "Cake", "components": [{"type": "Mesh_Renderer", "fields": {"Mesh": "Cake", "Materials": ["Icing", "Icing"], "Cast_Shadows": false}}]},
      {"name": "Sun", "components": [{"type": "Light", "fields": {"Intensity": 0.5, "Shadow_Map_Size": 512, "Shadow_Filter_Resolution": 1024}}]}
    ]})",
                                                 "Level.json");
    // The components below are read without asking whether their objects exist, so a scene that
    // failed to load has to stop the test here.
    ASSERT_TRUE(loaded);
    auto* camera = scene.Find_Root("Paint_Camera")->Get_Component<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Projection, e_Projection::Orthographic);
    EXPECT_FLOAT_EQ(camera->Orthographic_Half_Height, 2.0f);
    // The same address as the library's target, so the camera draws into the layer that other
    // users of the asset read.
    EXPECT_EQ(camera->Target, Library->Get<Render_Target>("Paint_Layer_00"));
    // The mask is written in the scene as a plain number: 256 is bit 8.
    EXPECT_EQ(camera->Culling_Mask, 1u << 8);
    EXPECT_EQ(camera->Render_Mode, e_Camera_Render_Mode::On_Demand);
    auto* drop = scene.Find_Root("Drop")->Get_Component<Sprite_Renderer>();
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->Get_Sprite(), Library->Get<Sprite>("Drop"));
    // The last two of the eight digits are alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(drop->Get_Color().a, 128.0f / 255.0f, 1e-6f);
    auto* cake = scene.Find_Root("Cake")->Get_Component<Mesh_Renderer>();
    ASSERT_NE(cake, nullptr);
    // Naming one material twice fills two slots; repeats are not merged.
    EXPECT_EQ(cake->Get_Material_Count(), 2u);
    EXPECT_FALSE(cake->Get_Cast_Shadows());
    auto* sun = scene.Find_Root("Sun")->Get_Component<Light>();
    ASSERT_NE(sun, nullptr);
    EXPECT_FLOAT_EQ(sun->Intensity, 0.5f);
    // The two sizes differ on purpose in the scene text, so a mix-up between the fields would
    // show.
    EXPECT_EQ(sun->Shadow_Map_Size, 512);
    EXPECT_EQ(sun->Shadow_Filter_Resolution, 1024);
}

} // namespace

namespace {

TEST_F(Render_Assets_Test, Lathes_And_Extrusions_Are_Range_Checked_At_Load) {
    // Cup, Bar and Wall are good and the rest must fail. Cup starts on the axis and has a wall and
    // a waved rim. Bar mixes both kinds of shape and merges one part into another. Wall is the one
    // shape here that may leave its inside out: it has no thickness, its profile is not closed and
    // it does not touch the axis.
    Load(R"({
      "Cup": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [0.5, 0], [0.7, 0.6]], "thickness": 0.05,
              "subdivisions": 2, "wave_count": 6, "wave_height": 0.03, "wave_from": 0.4},
      "Bar": {"kind": "mesh", "parts": [
          {"shape": "extrusion", "outline": [[0, 0], [1, 0], [1, 0.5], [0, 0.5]], "depth": 0.1, "bevel": 0.02},
          {"shape": "extrusion", "outline": [[0, 0], [0.2, 0], [0.2, 0.2]], "depth": 0.1, "merge": true},
          {"shape": "lathe", "profile": [[1, 0], [1, 1], [2, 1]], "closed": true}]},
      "No_Profile": {"kind": "mesh", "shape": "lathe"},
      "Negative_Radius": {"kind": "mesh", "shape": "lathe", "profile": [[-1, 0], [1, 1]]},
      "Inner_Axis": {"kind": "mesh", "shape": "lathe", "profile": [[1, 0], [0, 0.5], [1, 1]]},
      "Repeated_Point": {"kind": "mesh", "shape": "lathe", "profile": [[1, 0], [1, 0], [1, 1]]},
      "Closed_Thick": {"kind": "mesh", "shape": "lathe", "profile": [[1, 0], [1, 1], [2, 1]], "closed": true, "thickness": 0.1},
      "Too_Thick": {"kind": "mesh", "shape": "lathe", "profile": [[0.2, 0], [0.2, 1]], "thickness": 0.5},
      "No_Opening": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 0.5], [0, 1]], "thickness": 0.1},
      "Wave_Without_Count": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 1]], "wave_height": 0.1},
      "Wave_Above_Top": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 1]], "wave_count": 3,
                         "wave_height": 0.1, "wave_from": 2},
      "Few_Segments": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 1]], "segments": 2},
      "Far_Profile": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 2e9]]},
      "Foreign_Key": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 1]], "radius": 1},
      "Wall": {"kind": "mesh", "shape": "lathe", "profile": [[1, 0], [1, 1]], "inside": false},
      "Inside_Of_A_Pole": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 0.5], [0, 1]], "inside": false},
      "Inside_Of_A_Wall": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 1]], "thickness": 0.1,
                           "inside": false},
      "Inside_Of_A_Ring": {"kind": "mesh", "shape": "lathe", "profile": [[1, 0], [1, 1], [2, 1]], "closed": true,
                           "inside": false},
      "Inside_Of_A_Box": {"kind": "mesh", "shape": "box", "inside": false},
      "Crossing": {"kind": "mesh", "shape": "extrusion", "outline": [[0, 0], [2, 2], [2, 0], [0, 1]]},
      "Deep_Bevel": {"kind": "mesh", "shape": "extrusion", "outline": [[0, 0], [1, 0], [1, 1]], "depth": 0.1, "bevel": 0.06},
      "Wide_Bevel": {"kind": "mesh", "shape": "extrusion", "outline": [[0, 0], [0.1, 0], [0.1, 0.1], [0, 0.1]],
                     "depth": 1, "bevel": 0.08},
      "Flat_Outline": {"kind": "mesh", "shape": "extrusion", "outline": [[0, 0], [1, 0], [2, 0]]},
      "No_Depth": {"kind": "mesh", "shape": "extrusion", "outline": [[0, 0], [1, 0], [1, 1]], "depth": 0},
      "Sphere_With_Profile": {"kind": "mesh", "shape": "sphere", "profile": [[0, 0], [1, 1]]},
      "Bad_Part": {"kind": "mesh", "parts": [{"shape": "box"}, {"shape": "lathe", "profile": [[0, 0]]}]}
    })");
    auto cup = Library->Get<Mesh>("Cup");
    ASSERT_NE(cup, nullptr);
    // Height 0.6 plus the wave's 0.03 gives 0.63, so the wave lifts the rim and does not only
    // lower it.
    EXPECT_NEAR(cup->Get_Bounds_Max().y, 0.63f, 2e-3f) << "the rim waves 0.03 above its 0.6";
    auto bar = Library->Get<Mesh>("Bar");
    ASSERT_NE(bar, nullptr);
    // Three parts give two submeshes, because the second part asks to be merged.
    EXPECT_EQ(bar->Get_Submeshes().size(), 2u) << "a merged part joins the one before it";
    ASSERT_NE(Library->Get<Mesh>("Wall"), nullptr) << "an open sheet may leave its inside out";
    // Muted for the expected errors and switched on again after the loop, which has no check that
    // leaves the test early.
    Log_Set_Console(false);
    struct Case {
        const char* Name;
        const char* Expected;
    };
    // Most of these turn on a number. Too_Thick takes 0.5 from a radius of 0.2. Deep_Bevel asks
    // for 0.06 where half the depth of 0.1 is 0.05. Wide_Bevel passes that rule, with a depth of
    // 1, but 0.08 from each side does not fit into a square 0.1 wide. In Crossing, the first edge
    // and the third meet at (2/3, 2/3). Inner_Axis touches the axis in the middle of its profile,
    // where only the ends may. Repeated_Point is reported at the first point of the pair.
    const Case cases[] = {{"No_Profile", "\"profile\": a lathe needs a profile"},
                          {"Negative_Radius", "\"profile\": point 0: a radius below 0"},
                          {"Inner_Axis", "\"profile\": point 1: on the axis"},
                          {"Repeated_Point", "\"profile\": point 0: the same as the next point"},
                          {"Closed_Thick", "\"thickness\": a closed profile is already a solid"},
                          {"Too_Thick", "\"thickness\": the inner side would cross the axis"},
                          {"No_Opening", "\"thickness\": the profile ends on the axis at both ends"},
                          {"Wave_Without_Count", "\"wave_height\": a wave needs a wave_count"},
                          {"Wave_Above_Top", "\"wave_from\": must be below the profile's highest point"},
                          {"Few_Segments", "\"segments\": expected 3 to 512"},
                          {"Far_Profile", "\"profile\": point 1: must be between -1000 and 1000"},
                          {"Foreign_Key", "\"radius\": not a key of a lathe"},
                          {"Inside_Of_A_Pole", "\"inside\": only an open sheet"},
                          {"Inside_Of_A_Wall", "\"inside\": only an open sheet"},
                          {"Inside_Of_A_Ring", "\"inside\": only an open sheet"},
                          {"Inside_Of_A_Box", "\"inside\": not a key of a box"},
                          {"Crossing", "\"outline\": its edges cross"},
                          {"Deep_Bevel", "\"bevel\": must be between 0 and half the depth"},
                          {"Wide_Bevel", "\"bevel\": too wide for the outline"},
                          {"Flat_Outline", "\"outline\": encloses no area"},
                          {"No_Depth", "\"depth\": must be between 0.0001 and 1000"},
                          {"Sphere_With_Profile", "\"profile\": not a key of a sphere"},
                          {"Bad_Part", "\"parts\"[1]: \"profile\": expected 2 to 1024 points"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string error = Error_Of(c.Name);
        // The asset's name is searched for apart from the reason, so a right reason reported for
        // another asset does not pass.
        EXPECT_NE(error.find(std::string("asset \"") + c.Name + "\""), std::string::npos) << error;
        // The reason names the key first, and for Bad_Part the part before the key.
        EXPECT_NE(error.find(c.Expected), std::string::npos) << error;
    }
    Log_Set_Console(true);
}

// A mesh renderer naming a bad shape fails its scene with one line: file, object, field and the shape's key.
TEST_F(Render_Assets_Test, A_Bad_Lathe_Names_The_File_Object_And_Field_That_Use_It) {
    // The library accepts the file with the bad shape in it; the error comes only when something
    // asks for Bowl.
    Load(R"({"Bowl": {"kind": "mesh", "shape": "lathe", "profile": [[0, 0], [1, 0.5]], "thickness": -1}})");
    Scene scene(Run, "Level");
    // The console is muted, but the capture still receives the lines that the checks below read.
    Log_Set_Console(false);
    Log_Capture log;
    // The scene's field is the first to ask for the mesh, so the mesh's own error has to travel up
    // into the scene's message.
    const bool loaded = Library->Load_Scene_Text(
        scene,
        R"({"objects": [{"name": "Bowl", "components": [{"type": "Mesh_Renderer", "fields": {"Mesh": "Bowl"}}]}]})",
        "Level.json");
    // Switched back before the checks, because the ASSERT below may leave the test early.
    Log_Set_Console(true);
    EXPECT_FALSE(loaded);
    std::vector<std::string> lines;
    // Only lines of error level count, so other messages logged during the load do not disturb the
    // count of one.
    for (const auto& line : log.Lines())
        if (line.Level == e_Log_Level::Error) lines.push_back(line.Text);
    // Has to stop the test on a wrong count, as the loop below reads the first line and there may
    // be none.
    ASSERT_EQ(lines.size(), 1u);
    // Each piece is searched for on its own, so their order in the line is not fixed here.
    // Together they lead from the scene file through the object and its field to the key of the
    // shape.
    for (const char* part :
         {"Level.json", "object \"Bowl\"", "field \"Mesh\"", "\"thickness\": expected 0 to 1000"})
        EXPECT_NE(lines[0].find(part), std::string::npos) << lines[0];
}

} // namespace
