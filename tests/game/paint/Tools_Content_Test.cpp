// The pouring tools as content lays them out: each template makes its tool with every reference set,
// coloured parts on materials that have "_BaseColor", and a pose that pours.
#include "Tools_Content_Fixture.h"

#include "engine/particles/Particle_System.h"
#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/paint/Brush_Tool.h"
#include "game/paint/Paint_Tool.h"
#include "game/paint/Powder_Tool.h"
#include "game/paint/Sauce_Tool.h"

using namespace Frosting;
using Frosting_Test::Paint_Content_Scene;

namespace {

TEST_F(Paint_Content_Scene, Every_Tool_Template_Makes_A_Paint_Tool) {
    for (const char* name : {"Brush_Tool", "Powder_Tool", "Sauce_Tool"}) {
        SCOPED_TRACE(name);
        Engine::Scene_Object* tool = Instantiate(name);
        ASSERT_NE(tool, nullptr);
        EXPECT_NE(tool->Get_Component<Paint_Tool>(), nullptr);
    }
    Expect_No_Errors();
}

TEST_F(Paint_Content_Scene, Brush_Template_Pours_From_Its_Rest_Pose_And_Colours_Its_Icing) {
    Engine::Scene_Object* object = Instantiate("Brush_Tool");
    ASSERT_NE(object, nullptr);
    auto* brush = object->Get_Component<Brush_Tool>();
    ASSERT_TRUE(brush->Tool_Renderer && brush->Default_Pos && brush->Paint_Pos);
    const Engine::Node& node = brush->Tool_Renderer->Get_Node();
    EXPECT_EQ(node.Get_Object().Get_Parent(), brush->Default_Pos->Get_Parent())
        << "poses share the brush's parent";
    EXPECT_EQ(node.Get_Object().Get_Parent(), brush->Paint_Pos->Get_Parent());
    EXPECT_EQ(node.Get_Local_Position(), brush->Default_Pos->Get_Node().Get_Local_Position())
        << "starts at rest";
    // Two slots at least, each drawing a part of its own; the second is the icing.
    ASSERT_GE(brush->Tool_Renderer->Get_Material_Count(), 2u);
    EXPECT_GE(brush->Tool_Renderer->Get_Mesh()->Get_Submeshes().size(),
              brush->Tool_Renderer->Get_Material_Count());
    EXPECT_TRUE(brush->Tool_Renderer->Get_Material(1)->Has_Property("_BaseColor"));

    const Engine::Color mint{0.6f, 0.95f, 0.8f, 1.0f};
    brush->Set_Color(mint);
    EXPECT_EQ(brush->Tool_Renderer->Get_Material(1)->Get_Color("_BaseColor"), mint);
    EXPECT_EQ(Library.Get<Engine::Material>("Brush_Icing")->Get_Color("_BaseColor"), Engine::Color(1.0f));

    // Pouring brings the nozzle down to the cake, near the pointer (the tool's origin).
    brush->Start_Pour(0.25f);
    Run_Seconds(0.25);
    EXPECT_EQ(Plays("Sauce_Loop"), 1);
    const float tip_y = brush->Tool_Renderer->Get_Mesh()->Get_Bounds_Min().y; // the nozzle points down its y
    const glm::vec3 tip =
        object->Get_Node().Inverse_Transform_Point(node.Transform_Point(glm::vec3(0.0f, tip_y, 0.0f)));
    EXPECT_LT(glm::length(glm::vec2(tip)), 0.2f);
    EXPECT_GT(tip.z, 0.0f) << "above the cake";
    EXPECT_LT(tip.z, 0.2f);
    brush->End_Pour();
    Expect_No_Errors();
}

TEST_F(Paint_Content_Scene, Sauce_Template_Starts_Without_A_Stream_That_Then_Reaches_Down_To_The_Cake) {
    Engine::Scene_Object* object = Instantiate("Sauce_Tool");
    ASSERT_NE(object, nullptr);
    auto* sauce = object->Get_Component<Sauce_Tool>();
    ASSERT_TRUE(sauce->Sauce_Pour_Root && sauce->Sauce_Renderer && sauce->Sauce_Tool_Renderer);
    EXPECT_FLOAT_EQ(sauce->Sauce_Pour_Root->Get_Node().Get_Local_Scale().z, 0.0f)
        << "no stream before a pour";
    for (const Engine::Mesh_Renderer* renderer :
         {sauce->Sauce_Renderer.Get(), sauce->Sauce_Tool_Renderer.Get()})
        EXPECT_TRUE(renderer->Get_Material(0)->Has_Property("_BaseColor"));

    sauce->Start_Pour(0.25f);
    Run_Seconds(0.25);
    EXPECT_EQ(Plays("Sauce_Loop"), 1);
    // The full stream runs from the nozzle down to just above the canvas plane (z 0 of the tool).
    const Engine::Mesh& stream = *sauce->Sauce_Renderer->Get_Mesh();
    const Engine::Node& stream_node = sauce->Sauce_Renderer->Get_Node();
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& vertex : stream.Get_Vertices()) {
        const float z =
            object->Get_Node().Inverse_Transform_Point(stream_node.Transform_Point(vertex.Position)).z;
        lowest = std::min(lowest, z);
        highest = std::max(highest, z);
    }
    EXPECT_GT(lowest, -0.01f);
    EXPECT_LT(lowest, 0.1f);
    EXPECT_GT(highest, 0.5f);
    Expect_No_Errors();
}

TEST_F(Paint_Content_Scene, Powder_Template_Shakes_Vertically_And_Drops_Powder_Only_While_Pouring) {
    Engine::Scene_Object* object = Instantiate("Powder_Tool");
    ASSERT_NE(object, nullptr);
    auto* powder = object->Get_Component<Powder_Tool>();
    ASSERT_TRUE(powder->Tool && powder->Tool_Renderer && powder->Powder_Particles);
    EXPECT_EQ(powder->Powder_Emission.System.Get(), powder->Powder_Particles.Get());
    EXPECT_TRUE(powder->Tool_Renderer->Get_Material(0)->Has_Property("_BaseColor"));
    // The shake runs along the shaker's parent y: that axis must point up from the cake (tool z).
    const Engine::Node& parent = *powder->Tool->Get_Node().Get_Parent();
    const glm::vec3 shake_axis =
        object->Get_Node().Inverse_Transform_Point(parent.Transform_Point({0, 1, 0})) -
        object->Get_Node().Inverse_Transform_Point(parent.Transform_Point({0, 0, 0}));
    EXPECT_NEAR(shake_axis.z, 1.0f, 1e-4f);

    Engine::Particle_System& particles = *powder->Powder_Particles;
    Run_Seconds(0.25);
    EXPECT_EQ(particles.Get_Particle_Count(), 0u) << "no powder before a pour";
    powder->Start_Pour(0.25f);
    Run_Seconds(0.25);
    EXPECT_GT(particles.Get_Particle_Count(), 0u);
    EXPECT_EQ(Plays("Powder_Loop"), 1);
    // The powder falls from the shaker towards the cake (world space: down is -y).
    for (const auto& grain : particles.Get_Particles())
        EXPECT_LT(grain.Velocity.y, 0.0f);
    powder->End_Pour();
    Run_Seconds(0.5);
    EXPECT_EQ(particles.Get_Particle_Count(), 0u) << "what fell has landed";
    Expect_No_Errors();
}

} // namespace
