#include "Render_Fixture.h"

using namespace Engine;

namespace {

// Two quads side by side drawn with one material, seen by an 8x4 camera (x from -4 to 4).
struct Material_Test : Render_Fixture {
    std::shared_ptr<Render_Target> View = Target(8, 4);
    std::shared_ptr<Material> Shared = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
    Mesh_Renderer* Left = nullptr;
    Mesh_Renderer* Right = nullptr;
    void SetUp() override {
        Render_Fixture::SetUp();
        Ortho_Camera(View, 2.0f);
        Left = Quad_At(-2.0f);
        Right = Quad_At(2.0f);
    }
    Mesh_Renderer* Quad_At(float x) {
        Scene_Object* object = Scene->Create_Object("Quad");
        object->Get_Node().Set_Local_Position({x, 0.0f, 0.0f});
        object->Get_Node().Set_Local_Scale({4.0f, 4.0f, 1.0f});
        auto* renderer = object->Add_Component<Mesh_Renderer>();
        renderer->Set_Mesh(Procedural_Mesh::Quad());
        renderer->Set_Material(0, Shared);
        return renderer;
    }
    std::pair<glm::u8vec4, glm::u8vec4> Colors() {
        const Cpu_Image image = Frame_And_Read(*View);
        return {image.Get_Texel(1, 2), image.Get_Texel(6, 2)};
    }
};

TEST_F(Material_Test, A_Property_Set_On_The_Shared_Material_Shows_On_Every_Renderer) {
    EXPECT_EQ(Colors(), std::make_pair(glm::u8vec4(255), glm::u8vec4(255))) << "_BaseColor defaults to white";
    Shared->Set_Color("_BaseColor", Color(1, 0, 0, 1));
    EXPECT_EQ(Colors(), std::make_pair(glm::u8vec4(255, 0, 0, 255), glm::u8vec4(255, 0, 0, 255)));
    EXPECT_EQ(Left->Get_Material(), Shared);
}

// A switch and a choice compiled in as constants draw what the same shader draws with them as uniforms,
// each material with its own values, and a changed value picks the program for it.
TEST_F(Material_Test, Shader_Constants_Draw_As_The_Uniforms_Would_At_Each_Material_Value) {
    const std::string source = "uniform float _Red_On;\n"
                               "uniform float   _Green_Level ;\n"
                               "uniform float _Red_On_Too;\n" // a longer name that starts the same
                               "out vec4 o_Color;\n"
                               "void main() {\n"
                               "    vec4 c = vec4(0.0, 0.0, _Red_On_Too, 1.0);\n"
                               "    if (_Red_On > 0.5) c.r = 1.0;\n"
                               "    c.g = _Green_Level < 0.5 ? 0.0 : (_Green_Level < 1.5 ? 0.6 : 1.0);\n"
                               "    o_Color = c;\n"
                               "}\n";
    auto plain = std::make_shared<Shader>("Plain", e_Shader_Input::Mesh, "", source);
    auto folded = std::make_shared<Shader>("Folded", e_Shader_Input::Mesh, "", source);
    folded->Constants = {"_Red_On", "_Green_Level"};
    struct Case {
        float Red_On;
        int Green_Level; // an integer property converts as a uniform would
    };
    const Case cases[] = {{0.0f, 0}, {1.0f, 1}, {0.0f, 2}, {1.0f, 2}};
    for (const auto& shader : {plain, folded}) {
        auto left = std::make_shared<Material>(shader);
        auto right = std::make_shared<Material>(shader);
        Left->Set_Material(0, left);
        Right->Set_Material(0, right);
        right->Set_Float("_Red_On_Too", 1.0f);
        for (const Case& c : cases) {
            SCOPED_TRACE(shader->Name + " " + std::to_string(c.Red_On) + " " + std::to_string(c.Green_Level));
            left->Set_Float("_Red_On", c.Red_On);
            left->Set_Int("_Green_Level", c.Green_Level);
            right->Set_Float("_Red_On", 1.0f - c.Red_On);
            right->Set_Int("_Green_Level", 2 - c.Green_Level);
            const auto [l, r] = Colors();
            const auto green = [](int level) { return level == 0 ? 0 : (level == 1 ? 153 : 255); };
            EXPECT_EQ(l, glm::u8vec4(c.Red_On > 0.5f ? 255 : 0, green(c.Green_Level), 0, 255));
            EXPECT_EQ(r, glm::u8vec4(c.Red_On > 0.5f ? 0 : 255, green(2 - c.Green_Level), 255, 255));
        }
    }
}

TEST_F(Material_Test, An_Own_Copy_Changes_One_Renderer_And_Leaves_The_Asset_Alone) {
    Shared->Set_Color("_BaseColor", Color(0, 0, 1, 1));
    std::shared_ptr<Material> own = Right->Get_Own_Material(0);
    ASSERT_NE(own, Shared);
    EXPECT_EQ(Right->Get_Own_Material(0), own) << "the same copy every time";
    EXPECT_EQ(own->Get_Color("_BaseColor"), Color(0, 0, 1, 1)) << "copied from the shared one";
    own->Set_Color("_BaseColor", Color(0, 1, 0, 1));
    EXPECT_EQ(Colors(), std::make_pair(glm::u8vec4(0, 0, 255, 255), glm::u8vec4(0, 255, 0, 255)));
    EXPECT_EQ(Shared->Get_Color("_BaseColor"), Color(0, 0, 1, 1));
    Shared->Set_Color("_BaseColor", Color(1, 1, 0, 1));
    EXPECT_EQ(Colors(), std::make_pair(glm::u8vec4(255, 255, 0, 255), glm::u8vec4(0, 255, 0, 255)))
        << "the copy no longer follows the asset";
    Right->Set_Material(0, Shared);
    EXPECT_FALSE(Right->Has_Own_Material(0));
    EXPECT_EQ(Colors().second, glm::u8vec4(255, 255, 0, 255));
}

TEST_F(Material_Test, A_Sprite_Renderer_Own_Material_Is_A_Copy_Of_The_Default_Sprite_Material) {
    auto square = Shape(e_Sprite_Shape::Square, 2.0f, 4);
    Sprite_Renderer* a = Sprite_At(square, {-2.0f, 0.0f});
    Sprite_Renderer* b = Sprite_At(square, {2.0f, 0.0f});
    a->Get_Own_Material()->Set_Color("_BaseColor", Color(1, 0, 0, 1));
    Left->Get_Object().Set_Active(false);
    Right->Get_Object().Set_Active(false);
    const Cpu_Image image = Frame_And_Read(*View);
    EXPECT_EQ(image.Get_Texel(1, 2), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(image.Get_Texel(6, 2), glm::u8vec4(255, 255, 255, 255));
    EXPECT_EQ(b->Get_Material(), nullptr);
    EXPECT_EQ(Renderer->Get_Default_Sprite_Material()->Get_Color("_BaseColor"), Color(1.0f));
}

TEST_F(Material_Test, Ints_And_Floats_Reach_Shaders_Whatever_They_Declare) {
    // "_Guide_Active" style: an int property read by a float uniform, and the other way round.
    auto shader = std::make_shared<Shader>("Flags", e_Shader_Input::Mesh, "", R"(
uniform float _Float_Flag;
uniform int _Int_Flag;
out vec4 o_Color;
void main() { o_Color = vec4(_Float_Flag, float(_Int_Flag) * 0.5, 0.0, 1.0); }
)");
    auto material = std::make_shared<Material>(shader);
    material->Set_Int("_Float_Flag", 1);
    material->Set_Float("_Int_Flag", 2.0f);
    Left->Set_Material(0, material);
    EXPECT_EQ(Colors().first, glm::u8vec4(255, 255, 0, 255));
    material->Set_Int("_Float_Flag", 0);
    EXPECT_EQ(Colors().first, glm::u8vec4(0, 255, 0, 255));
}

TEST_F(Material_Test, A_Shader_That_Does_Not_Compile_Logs_Once_And_Draws_Nothing) {
    Log_Capture log;
    Log_Set_Console(false);
    auto broken = std::make_shared<Shader>("Broken", e_Shader_Input::Mesh, "", "void main() { nonsense; }");
    Left->Set_Material(0, std::make_shared<Material>(broken));
    EXPECT_EQ(Colors().first, glm::u8vec4(0));
    Run.Run_Frame();
    Log_Set_Console(true);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.Text.find("Shader \"Broken\"") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(Colors().second, glm::u8vec4(255)) << "the rest still draws";
}

TEST_F(Material_Test, Extra_Slots_Draw_The_Last_Submesh_And_Submeshes_Take_Their_Own_Slot) {
    // Two parts in one mesh: the left square is submesh 0, the right one submesh 1.
    auto mesh = std::make_shared<Mesh>();
    auto square = Procedural_Mesh::Quad();
    mesh->Append_Submesh(*square, glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, 0.0f, 0.0f)) *
                                      glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, 1.0f)));
    mesh->Append_Submesh(*square, glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0.0f, 0.0f)));
    Right->Get_Object().Set_Active(false);
    Left->Get_Node().Set_Local_Position({0.0f, 0.0f, 0.0f});
    Left->Set_Mesh(mesh);
    auto red = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
    red->Set_Color("_BaseColor", Color(1, 0, 0, 1));
    auto green = std::make_shared<Material>(Find_Builtin_Shader("Unlit"));
    green->Set_Color("_BaseColor", Color(0, 1, 0, 1));
    Left->Set_Materials({red, green});
    EXPECT_EQ(Colors(), std::make_pair(glm::u8vec4(255, 0, 0, 255), glm::u8vec4(0, 255, 0, 255)));
}

} // namespace

namespace {

// A target nothing has drawn yet is made when a material first samples it, in the middle of another
// camera's pass: that pass still draws into its own target, over its whole viewport.
TEST_F(Material_Test, Sampling_A_Target_Not_Yet_Made_Leaves_The_Pass_On_Its_Own_Target) {
    auto shader = std::make_shared<Shader>("Sampler", e_Shader_Input::Mesh, "", R"(
uniform sampler2D _Fresh;
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.5, texture(_Fresh, vec2(0.5)).a, 1.0); }
)");
    auto material = std::make_shared<Material>(shader);
    material->Set_Render_Target("_Fresh", Target(64, 64)); // a new target starts transparent black
    Left->Set_Material(0, material);
    Right->Set_Material(0, material);
    const auto [left, right] = Colors();
    EXPECT_EQ(left, glm::u8vec4(255, 128, 0, 255));
    EXPECT_EQ(right, glm::u8vec4(255, 128, 0, 255));
}

} // namespace

namespace {

// A texture first uploaded, uploaded again or a target first made while a material's samplers are
// bound leaves the samplers bound before it as they were: the draw sees every one, in its first frame.
TEST_F(Material_Test, A_Sampler_Met_For_The_First_Time_Leaves_The_Others_Bound) {
    auto shader = std::make_shared<Shader>("Two_Samplers", e_Shader_Input::Mesh, "", R"(
uniform sampler2D _A;
uniform sampler2D _B;
out vec4 o_Color;
void main() { o_Color = vec4(texture(_A, vec2(0.5)).rgb + texture(_B, vec2(0.5)).rgb, 1.0); }
)");
    const auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::uint8_t rgba[4] = {r, g, b, 255};
        return std::make_shared<Texture>(1, 1, rgba);
    };
    enum class e_Fresh { Target, Texture, Changed_Texture };
    const struct {
        e_Fresh Fresh;
        glm::u8vec4 Expected; // the old red plus what the fresh one holds
    } cases[] = {{e_Fresh::Target, {255, 0, 0, 255}},
                 {e_Fresh::Texture, {255, 0, 255, 255}},
                 {e_Fresh::Changed_Texture, {255, 0, 255, 255}}};
    // Samplers are bound in an order of the program's own: each case runs with the fresh one under
    // either name, so in one of the two it comes after the old one.
    for (const auto& c : cases)
        for (const bool fresh_is_a : {false, true}) {
            const std::string old_name = fresh_is_a ? "_B" : "_A";
            const std::string fresh_name = fresh_is_a ? "_A" : "_B";
            SCOPED_TRACE(std::to_string(static_cast<int>(c.Fresh)) + " fresh " + fresh_name);
            auto material = std::make_shared<Material>(shader);
            Left->Set_Material(0, material);
            Right->Set_Material(0, material);
            const std::shared_ptr<Texture> old = solid(255, 0, 0);
            const std::shared_ptr<Texture> changed = solid(0, 255, 0);
            material->Set_Texture(old_name, old);
            material->Set_Texture(fresh_name, c.Fresh == e_Fresh::Changed_Texture ? changed : old);
            (void)Colors(); // uploads what the material holds now
            if (c.Fresh == e_Fresh::Target) material->Set_Render_Target(fresh_name, Target(16, 16));
            if (c.Fresh == e_Fresh::Texture) material->Set_Texture(fresh_name, solid(0, 0, 255));
            if (c.Fresh == e_Fresh::Changed_Texture) {
                const std::uint8_t blue[4] = {0, 0, 255, 255};
                changed->Set_Pixels(1, 1, blue);
            }
            EXPECT_EQ(Colors().first, c.Expected);
        }
}

} // namespace
