// Paint layer assignment across a level's step list, the camera and render layers it sets, the error
// line when the layers run out, and the clean slate of a level's first painting step.
#include "Paint_Fixture.h"
#include "engine/render/Shader.h"
#include "game/paint/Paint_Layer.h"

namespace Frosting_Test {
namespace {

using Frosting::Paint_Effect;

struct Paint_Layers : Paint_Fixture {};

// The tint the code sets for each shipped layer is one both shipped plate materials declare (hidden
// until its step starts); that the plate draws every layer by it is Plate_Composite_Test's.
TEST_F(Paint_Layers, Each_Layer_Tint_Is_Declared_Hidden) {
    ASSERT_GE(Settings->Paint_Layers.size(), 8u);
    for (const auto& material : {Settings->Plate_Paint_Regular, Settings->Plate_Paint_Colorful}) {
        ASSERT_NE(material->Get_Shader(), nullptr);
        for (std::size_t k = 0; k < Settings->Paint_Layers.size(); ++k) {
            const std::string property = Paint_Effect::Layer_Color_Property(static_cast<int>(k));
            ASSERT_TRUE(material->Has_Property(property)) << property;
            EXPECT_EQ(material->Get_Color(property).a, 0.0f) << property;
        }
    }
}

// Index k is usable when Settings lists a target for it and render layer 8 + k exists (the last is 31).
TEST(Paint_Layer_Rule, Usable_Indices) {
    struct Case {
        int Index;
        std::size_t Layer_Count;
        bool Usable;
    };
    for (const Case& c : {Case{0, 4, true}, Case{3, 4, true}, Case{4, 4, false}, Case{-1, 4, false},
                          Case{0, 0, false}, Case{23, 30, true}, Case{24, 30, false}})
        EXPECT_EQ(Frosting::Paint_Layer::Is_Usable_Index(c.Index, c.Layer_Count), c.Usable)
            << c.Index << " of " << c.Layer_Count;
}

// Regular paint, an object step, then another painting step: the last is painting step 1.
TEST_F(Paint_Layers, Object_Steps_Do_Not_Count) {
    auto* first = Add_Paint_Step<Frosting::Regular_Paint>("Regular");
    first->Guided_Painting = false;
    Tap_Step* object_step = Add_Object_Step("Drag_Drop");
    auto* second = Add_Paint_Step<Probe_Paint>("Stencil");
    second->Guided_Painting = false;
    second->Layer_Color = {0.2f, 0.4f, 0.6f, 1.0f};
    Engine::Scene_Object* group = second->Brush_Group.Get();
    Engine::Scene_Object* piece = group->Create_Child("Piece");
    Engine::Scene_Object* deeper = piece->Create_Child("Deeper");
    deeper->Set_Layer(3);
    Start_Level();

    EXPECT_EQ(first->Get_Paint_Layer_Index(), 0);
    EXPECT_EQ(first->Get_Paint_Camera()->Culling_Mask, 1u << 8);
    EXPECT_EQ(first->Get_Object().Get_Layer(), 8);
    first->Next_Button_Clicked();
    object_step->Finish();
    ASSERT_TRUE(second->Is_Started());

    EXPECT_EQ(second->Get_Paint_Layer_Index(), 1);
    EXPECT_EQ(second->Get_Paint_Texture(), Settings->Paint_Layers[1]);
    Engine::Camera* camera = second->Get_Paint_Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Target, Settings->Paint_Layers[1]);
    EXPECT_EQ(camera->Culling_Mask, 1u << 9);
    EXPECT_FLOAT_EQ(camera->Orthographic_Half_Height, 2.0f);
    EXPECT_EQ(second->Get_Object().Get_Layer(), 9);
    EXPECT_EQ(group->Get_Layer(), 9);
    EXPECT_EQ(piece->Get_Layer(), 9);
    EXPECT_EQ(deeper->Get_Layer(), 3); // deeper descendants keep their layers
    EXPECT_EQ(Plate_Material()->Get_Color("_Layer_01_Color"), second->Layer_Color);
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    Expect_No_Errors();
}

// With two layers the third painting step has none: one error line naming it; the others are unharmed.
TEST_F(Paint_Layers, Too_Few_Layers) {
    Settings->Paint_Layers.resize(2);
    std::vector<Probe_Paint*> steps;
    for (const char* name : {"First", "Second", "Third"}) {
        steps.push_back(Add_Paint_Step<Probe_Paint>(name));
        steps.back()->Guided_Painting = false;
        steps.back()->Layer_Color = {0.5f, 0.5f, 0.5f, 1.0f};
    }
    steps[2]->Colorful = true;
    Start_Level();
    // Marks on layer 0's properties: a step without a layer must write none of them (its index would
    // still say 0).
    const Engine::Color mark_color{0.1f, 0.2f, 0.3f, 1.0f};
    for (const auto& material : {Settings->Plate_Paint_Regular, Settings->Plate_Paint_Colorful}) {
        material->Set_Color(Frosting::Paint_Layer::Layer_Color_Property(0), mark_color);
        material->Set_Float(Frosting::Paint_Layer::Layer_Look_Property(0), 7.0f);
        material->Set_Float(Frosting::Paint_Layer::Layer_Drop_Colors_Property(0), 0.5f);
    }
    steps[0]->Finish();
    steps[1]->Finish();
    ASSERT_TRUE(steps[2]->Is_Started());
    for (const auto& material : {Settings->Plate_Paint_Regular, Settings->Plate_Paint_Colorful}) {
        EXPECT_EQ(material->Get_Color(Frosting::Paint_Layer::Layer_Color_Property(0)), mark_color);
        EXPECT_EQ(material->Get_Float(Frosting::Paint_Layer::Layer_Look_Property(0)), 7.0f);
        EXPECT_EQ(material->Get_Float(Frosting::Paint_Layer::Layer_Drop_Colors_Property(0)), 0.5f);
    }

    EXPECT_EQ(Count_Errors("First: Set_Paint_Layer(): Layer index invalid!"), 0);
    EXPECT_EQ(Count_Errors("Second: Set_Paint_Layer(): Layer index invalid!"), 0);
    EXPECT_EQ(Count_Errors("Third: Set_Paint_Layer(): Layer index invalid!"), 1);
    EXPECT_EQ(steps[1]->Get_Paint_Texture(), Settings->Paint_Layers[1]);
    EXPECT_EQ(steps[1]->Get_Paint_Camera()->Culling_Mask, 1u << 9);
    // The third keeps the template's camera settings and its own render layer, and sets no colour.
    Engine::Camera* camera = steps[2]->Get_Paint_Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(steps[2]->Get_Paint_Texture(), nullptr);
    EXPECT_EQ(camera->Target, Library->Get<Engine::Render_Target>("Paint_Camera_Spare"));
    EXPECT_EQ(camera->Culling_Mask, 0u);
    EXPECT_EQ(steps[2]->Get_Object().Get_Layer(), 0);
    EXPECT_EQ(Plate_Material()->Get_Color("_Layer_02_Color").a, 0.0f);
    // The rest of its start-up still ran: the tool and the cursor are shown.
    ASSERT_NE(steps[2]->Get_Paint_Tool(), nullptr);
    EXPECT_TRUE(steps[2]->Get_Paint_Tool()->Get_Object().Is_Active_Self());
    ASSERT_NE(steps[2]->Get_Paint_Cursor(), nullptr);
    EXPECT_TRUE(steps[2]->Get_Paint_Cursor()->Get_Object().Is_Active_Self());
}

TEST_F(Paint_Layers, No_Layer_Past_The_Last_Render_Layer) {
    Settings->Paint_Layers.resize(30, Settings->Paint_Layers[0]); // more targets than render layers
    auto* step = Add_Paint_Step<Probe_Paint>("Icing");
    step->Guided_Painting = false;
    Start_Level();
    step->Set_Paint_Layer_Index(23); // render layer 31, the last
    EXPECT_EQ(step->Get_Paint_Camera()->Culling_Mask, 1u << 31);
    step->Set_Paint_Layer_Index(24);
    EXPECT_EQ(Count_Errors("Icing: Set_Paint_Layer(): Layer index invalid!"), 1);
    EXPECT_EQ(step->Get_Paint_Camera()->Culling_Mask, 1u << 31) << "the last good layer is kept";
    EXPECT_EQ(step->Get_Object().Get_Layer(), 31);
}

// The 25th painting step has a target but no render layer: it writes the error line and sets no tint,
// so the first step's paint keeps its colour (the tint it would set is layer 00's, still the index it
// holds).
TEST_F(Paint_Layers, A_Step_Without_A_Render_Layer_Sets_No_Tint) {
    Settings->Paint_Layers.resize(30, Settings->Paint_Layers[0]);
    std::vector<Probe_Paint*> steps;
    for (int i = 0; i < 25; ++i) {
        steps.push_back(Add_Paint_Step<Probe_Paint>("Step_" + std::to_string(i)));
        steps.back()->Guided_Painting = false;
    }
    steps.front()->Layer_Color = {0.9f, 0.3f, 0.5f, 1.0f};
    steps.back()->Layer_Color = {0.0f, 1.0f, 0.0f, 1.0f};
    Start_Level();
    for (int i = 0; i < 24; ++i)
        steps[static_cast<std::size_t>(i)]->Finish();
    ASSERT_TRUE(steps.back()->Is_Started());
    EXPECT_EQ(Count_Errors("Step_24: Set_Paint_Layer(): Layer index invalid!"), 1);
    EXPECT_EQ(steps.back()->Get_Paint_Texture(), nullptr);
    for (const auto& material : {Settings->Plate_Paint_Regular, Settings->Plate_Paint_Colorful})
        EXPECT_EQ(material->Get_Color("_Layer_00_Color"), steps.front()->Layer_Color);
}

// A level's first painting step hides what an earlier level left on the shared layers and materials.
TEST_F(Paint_Layers, First_Painting_Step_Starts_From_A_Clean_Slate) {
    const auto regular = Settings->Plate_Paint_Regular;
    const auto colorful = Settings->Plate_Paint_Colorful;
    // What an earlier level left: colours on both materials, the guide and shadow on, pictures in the layers.
    for (const auto& material : {regular, colorful}) {
        material->Set_Color("_Layer_01_Color", {1.0f, 0.0f, 0.0f, 1.0f});
        material->Set_Int("_Guide_Active", 1);
        material->Set_Int("_Object_Shadow_Active", 1);
    }
    Engine::Scene_Object* painter = Main->Create_Object("Old_Paint");
    painter->Set_Layer(20);
    Add_Shape(*painter, Engine::e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    auto* camera = Main->Create_Object("Old_Camera")->Add_Component<Engine::Camera>();
    camera->Projection = Engine::e_Projection::Orthographic;
    camera->Orthographic_Half_Height = 2.0f;
    camera->Get_Node().Set_Local_Position({0.0f, 0.0f, 5.0f});
    camera->Culling_Mask = 1u << 20;
    camera->Render_Mode = Engine::e_Camera_Render_Mode::On_Demand;
    for (const auto& target : {Settings->Paint_Layers[1], Settings->Guide_Layer}) {
        camera->Target = target;
        camera->Render_Once();
    }
    ASSERT_GT(Read(Settings->Paint_Layers[1]).Get_Texel(256, 256).a, 0);

    Tap_Step* object_step = Add_Object_Step("Drag_Drop");
    auto* step = Add_Paint_Step<Probe_Paint>("Icing");
    step->Guided_Painting = false;
    Start_Level();
    object_step->Finish();
    ASSERT_TRUE(step->Is_Started());

    for (const auto& material : {regular, colorful}) {
        EXPECT_EQ(material->Get_Color("_Layer_01_Color").a, 0.0f);
        EXPECT_EQ(material->Get_Int("_Guide_Active"), 0);
        EXPECT_EQ(material->Get_Int("_Object_Shadow_Active"), 0);
    }
    EXPECT_EQ(regular->Get_Color("_Layer_00_Color"), step->Layer_Color); // its own, set after the reset
    for (const auto& target : {Settings->Paint_Layers[1], Settings->Guide_Layer})
        EXPECT_EQ(Read(target).Get_Texel(256, 256), glm::u8vec4(0, 0, 0, 0));
}

// A later painting step of the same level leaves the earlier steps' paint alone.
TEST_F(Paint_Layers, Later_Steps_Keep_The_Level_Paint) {
    auto* first = Add_Paint_Step<Probe_Paint>("First");
    first->Guided_Painting = false;
    first->Layer_Color = {0.9f, 0.3f, 0.5f, 1.0f};
    auto* second = Add_Paint_Step<Probe_Paint>("Second");
    second->Guided_Painting = false;
    Start_Level();
    Add_Shape(*first->Brush_Group, Engine::e_Sprite_Shape::Square, {4.0f, 4.0f}, {0.0f, 0.0f});
    Frames(1);
    first->Finish();
    Frames(1);
    EXPECT_EQ(Plate_Material()->Get_Color("_Layer_00_Color"), first->Layer_Color);
    EXPECT_EQ(Read(Settings->Paint_Layers[0]).Get_Texel(256, 256), glm::u8vec4(255, 255, 255, 255));
}

// A colourful step after a regular one puts the other plate material on: the first step's paint still
// shows in its colour.
TEST_F(Paint_Layers, Switching_The_Plate_Material_Keeps_Earlier_Layers) {
    auto* first = Add_Paint_Step<Probe_Paint>("Regular");
    first->Guided_Painting = false;
    first->Layer_Color = {0.9f, 0.3f, 0.5f, 1.0f};
    auto* second = Add_Paint_Step<Probe_Paint>("Colourful");
    second->Guided_Painting = false;
    second->Colorful = true;
    second->Layer_Color = {1.0f, 1.0f, 0.0f, 1.0f};
    Start_Level();
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Regular);
    first->Finish();
    ASSERT_TRUE(second->Is_Started());
    EXPECT_EQ(Plate_Material(), Settings->Plate_Paint_Colorful);
    EXPECT_EQ(Plate_Material()->Get_Color("_Layer_00_Color"), first->Layer_Color);
    EXPECT_EQ(Plate_Material()->Get_Color("_Layer_01_Color"), second->Layer_Color);
    EXPECT_EQ(Settings->Plate_Paint_Regular->Get_Color("_Layer_01_Color"), second->Layer_Color);
}

} // namespace
} // namespace Frosting_Test
