// The plate with every paint layer a level may use: the finished layers come from one composite, the
// live one is laid over it, and the picture is the one the layers drawn directly give. Real renders on
// the offscreen context, seen from above.
#include "Plate_Look_Fixture.h"
#include "engine/render/Shader.h"
#include "game/paint/Plate_Paint_Composite.h"

#include <fstream>
#include <sstream>

namespace Frosting_Test {
namespace {

constexpr int Layer_Count = 8;

struct Plate_Composite : Plate_Look {
    static std::string Shader_File(const std::string& name) {
        std::ifstream file(std::string(FROSTING_SOURCE_DIR) + "/content/shaders/" + name);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    // The oracle: the plate shader's own layer and light functions with every layer laid directly, in
    // order, each from its own sampler; the same properties as the shipped plate material.
    std::shared_ptr<Engine::Material> Direct_Material() const {
        const auto& plate = Settings->Plate_Paint_Regular;
        std::string main = "out vec4 o_Color;\n";
        std::string lays;
        for (int k = 0; k < Layer_Count; ++k) {
            char id[8];
            std::snprintf(id, sizeof id, "%02d", k);
            const std::string n(id);
            main += "uniform sampler2D _Paint_Layer_" + n + ";\nuniform vec4 _Layer_" + n +
                    "_Color;\nuniform float _Layer_" + n + "_Look;\nuniform float _Layer_" + n +
                    "_Drop_Colors;\n";
            lays += "    Lay(s, _Paint_Layer_" + n + ", _Layer_" + n + "_Color, _Layer_" + n +
                    "_Look, _Layer_" + n + "_Drop_Colors, uv);\n";
        }
        main += "void main() {\n    vec2 uv = Canvas_Uv();\n    Surface s = Bare_Surface(_BaseColor.rgb);\n" +
                lays + "    o_Color = vec4(Shade(s, uv), 1.0);\n}\n";
        auto shader = std::make_shared<Engine::Shader>(
            "Plate_Paint_Direct", Engine::e_Shader_Input::Mesh, plate->Get_Shader()->Vertex_Source,
            Shader_File("Plate_Paint_Layer.glsl") + *Engine::Find_Builtin_Shader_Piece("Light_Visibility") +
                Shader_File("Plate_Paint_Shade.glsl") + main);
        shader->Defaults = plate->Get_Shader()->Defaults;
        shader->Defaults.erase("_Composite_Active"); // not a composited material: left alone
        auto material = std::make_shared<Engine::Material>(shader);
        for (const auto& [name, value] : plate->Get_Properties())
            material->Set(name, value);
        for (int k = 0; k < Layer_Count; ++k) {
            char name[32];
            std::snprintf(name, sizeof name, "_Paint_Layer_%02d", k);
            material->Set_Render_Target(name, Settings->Paint_Layers[static_cast<std::size_t>(k)]);
        }
        return material;
    }

    // Layer 0 a base coat over the whole top; layers 1 to 6 a disc each around a ring, in the three
    // looks, some with their drops' own colours; layer 7 a disc in the middle.
    static glm::vec2 Disc_Place(int k) {
        const float a = static_cast<float>(k) * 1.0472f;
        return {1.1f * std::cos(a), 1.1f * std::sin(a)};
    }
    static Engine::Color Tint(int k) {
        return k == 0 ? Engine::Color(1.0f, 0.15f, 0.15f, 1.0f)
                      : (k % 2 ? Engine::Color(0.15f, 0.9f, 0.2f, 1.0f)
                               : Engine::Color(0.2f, 0.25f, 1.0f, 1.0f));
    }
    std::vector<Engine::Scene_Object*> Groups; // what each layer's camera draws
    void Lay_Eight_Layers() {
        for (int k = 0; k < Layer_Count; ++k)
            Groups.push_back(Fill_Layer(k));
        Add_Shape(*Groups[0], e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
        Show_Layer(0, Tint(0));
        for (int k = 1; k < Layer_Count - 1; ++k) {
            const Engine::Color own =
                k % 3 == 0 ? Engine::Color(1.0f, 0.9f, 0.3f, 1.0f) : Engine::Color(1.0f);
            Add_Shape(*Groups[static_cast<std::size_t>(k)], e_Sprite_Shape::Disc, {0.7f, 0.7f}, Disc_Place(k),
                      own);
            Show_Layer(k, Tint(k), static_cast<float>(k % 3), k % 3 == 0 ? 1.0f : 0.0f);
        }
        Add_Shape(*Groups[7], e_Sprite_Shape::Disc, {0.8f, 0.8f}, {0.0f, 0.0f});
        Show_Layer(7, Tint(2)); // blue
    }
};

TEST_F(Plate_Composite, A_Level_Of_Eight_Layers_Shows_Each_In_Order) {
    ASSERT_GE(Settings->Paint_Layers.size(), static_cast<std::size_t>(Layer_Count));
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Lay_Eight_Layers();
    const Engine::Cpu_Image image = Shot();
    EXPECT_EQ(Composite->Get_Live_Index(), 7);
    EXPECT_EQ(Composite->Get_Composited_Count(), 7);
    // Layer 7's blue over layer 0's red in the middle; each disc's own hue over the base coat; the base
    // coat's red where only it covers.
    const Engine::Color middle = At(image, 0.0f, 0.0f);
    EXPECT_GT(middle.b, middle.r + 0.3f);
    for (int k = 1; k < Layer_Count - 1; ++k) {
        const glm::vec2 at = Disc_Place(k);
        const Engine::Color c = At(image, at.x, at.y);
        if (k % 3 == 0) // its drops' own warm yellow times its blue tint: dark, not the coat's red
            EXPECT_LT(c.r, 0.5f) << "layer " << k;
        else if (k % 2)
            EXPECT_GT(c.g, c.r + 0.2f) << "layer " << k;
        else
            EXPECT_GT(c.b, c.r + 0.2f) << "layer " << k;
    }
    const Engine::Color bare_coat = At(image, 1.6f * std::cos(0.5236f), 1.6f * std::sin(0.5236f));
    EXPECT_GT(bare_coat.r, bare_coat.g + 0.3f);
    Expect_No_Errors();
}

TEST_F(Plate_Composite, The_Composite_Draws_What_The_Layers_Drawn_Directly_Draw) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Lay_Eight_Layers();
    const Engine::Cpu_Image composited = Shot();
    ASSERT_EQ(Composite->Get_Composited_Count(), 7);
    Plate->Set_Plate_Material(Direct_Material());
    const Engine::Cpu_Image direct = Shot();
    // Over the top (radius 2). The composite is laid at the layers' texel centres, kept in eight bits a
    // channel and filtered between them, so a pixel on an edge, or on one of a powder's grains (one a
    // texel), may differ; on average, and over blocks of 4 x 4 pixels (half a drop's width), the pictures
    // agree.
    constexpr int Block = 4;
    double sum = 0.0;
    float worst_block = 0.0f;
    int count = 0;
    for (int by = 0; by + Block <= Size; by += Block)
        for (int bx = 0; bx + Block <= Size; bx += Block) {
            const float px = ((static_cast<float>(bx) + 2.0f) / Size * 2.0f - 1.0f) * Half_Extent;
            const float pz = ((static_cast<float>(by) + 2.0f) / Size * 2.0f - 1.0f) * Half_Extent;
            if (std::hypot(px, pz) > 1.9f) continue;
            Engine::Color a(0.0f), b(0.0f);
            for (int y = by; y < by + Block; ++y)
                for (int x = bx; x < bx + Block; ++x) {
                    a += composited.Get_Color(x, y);
                    b += direct.Get_Color(x, y);
                    sum += Distance(composited.Get_Color(x, y), direct.Get_Color(x, y));
                    ++count;
                }
            worst_block = std::max(worst_block, Distance(a / float(Block * Block), b / float(Block * Block)));
        }
    EXPECT_LT(sum / count, 1.5 / 255.0);
    EXPECT_LT(worst_block, 20.0f / 255.0f); // a layer left out or out of order differs by far more
    Expect_No_Errors();
}

// Eight finished layers standing still cost no pass a frame, however much the live one changes; a
// finished layer whose picture changes is laid again.
TEST_F(Plate_Composite, Only_A_Change_To_A_Finished_Layer_Makes_The_Composite_Again) {
    Plate->Set_Plate_Material(Settings->Plate_Paint_Regular);
    Add_Look_Camera();
    Lay_Eight_Layers();
    Shot();
    const std::uint64_t passes = Composite->Get_Pass_Count();
    Engine::Scene_Object* live_group = Groups[7];
    for (int i = 0; i < 10; ++i) {
        Add_Shape(*live_group, e_Sprite_Shape::Disc, {0.2f, 0.2f},
                  {-0.9f + 0.2f * static_cast<float>(i), -1.4f});
        Frames(1);
    }
    EXPECT_EQ(Composite->Get_Pass_Count(), passes);
    Add_Shape(*Groups[3], e_Sprite_Shape::Disc, {0.3f, 0.3f}, {-1.0f, 0.4f});
    Frames(3);
    EXPECT_GT(Composite->Get_Pass_Count(), passes);
    const std::uint64_t again = Composite->Get_Pass_Count();
    Frames(5);
    EXPECT_EQ(Composite->Get_Pass_Count(), again);
    Expect_No_Errors();
}

// A colourful step's layer keeps its drops' colours when the next step is regular and puts the regular
// material on the plate.
TEST_F(Plate_Composite, A_Colourful_Layer_Stays_Colourful_Under_A_Later_Regular_Step) {
    auto* colourful = Add_Paint_Step<Probe_Paint>("Dabs");
    colourful->Guided_Painting = false;
    colourful->Colorful = true;
    auto* regular = Add_Paint_Step<Probe_Paint>("Icing");
    regular->Guided_Painting = false;
    regular->Layer_Color = {1.0f, 1.0f, 1.0f, 1.0f};
    Add_Look_Camera();
    Start_Level();
    Frames(1);
    const glm::vec2 at{0.6f, -0.4f};
    Add_Shape(*colourful->Brush_Group, e_Sprite_Shape::Disc, {0.9f, 0.9f}, at, {0.1f, 0.85f, 0.2f, 1.0f});
    const Engine::Cpu_Image during = Shot();
    colourful->Finish();
    ASSERT_TRUE(regular->Is_Started());
    ASSERT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    const Engine::Cpu_Image after = Shot();
    // The disc's green, its drops' own colour under a white tint, shows as much after as during.
    const auto green = [](const Engine::Cpu_Image& image) {
        int count = 0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const Engine::Color c = image.Get_Color(x, y);
                count += c.g > c.r + 0.3f && c.g > c.b + 0.3f;
            }
        return count;
    };
    const int disc = static_cast<int>(3.14f * 0.45f * 0.45f * std::pow(Size / (2.0f * Half_Extent), 2.0f));
    EXPECT_GT(green(during), disc * 8 / 10);
    EXPECT_GT(green(after), green(during) * 9 / 10);
    Expect_No_Errors();
}

} // namespace
} // namespace Frosting_Test
