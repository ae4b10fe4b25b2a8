// The cake on its plate and the turntable model as content lays them out.
#include "Tools_Content_Fixture.h"

#include "engine/render/Mesh.h"
#include "engine/render/Mesh_Renderer.h"
#include "game/play/Plate_Control.h"

using namespace Frosting;
using Frosting_Test::Paint_Content_Scene;

namespace {

TEST_F(Paint_Content_Scene, Plate_Template_Paints_On_The_Cake_Top) {
    Engine::Scene_Object* object = Instantiate("Plate");
    ASSERT_NE(object, nullptr);
    auto* plate = object->Get_Component<Plate_Control>();
    ASSERT_NE(plate, nullptr);
    Engine::Mesh_Renderer* renderer = plate->Get_Plate_Renderer();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Get_Object().Name, "Cake");
    EXPECT_EQ(plate->Get_Plate_Material(), Library.Get<Engine::Material>("Cake_Top"));

    // Slot 0, the one a painting step's material replaces, is the flat top: a disc facing up whose
    // width is the 4-unit canvas, so that the paint layer's square spans it.
    const Engine::Mesh& mesh = *renderer->Get_Mesh();
    ASSERT_GE(mesh.Get_Submeshes().size(), 2u);
    const auto& top = mesh.Get_Submeshes().front();
    float min_x = 1e9f, max_x = -1e9f, min_y = 1e9f, max_y = -1e9f;
    for (std::uint32_t i = top.First_Index; i < top.First_Index + top.Index_Count; ++i) {
        const Engine::Mesh_Vertex& vertex = mesh.Get_Vertices()[mesh.Get_Indices()[i]];
        EXPECT_GT(vertex.Normal.y, 0.99f);
        min_x = std::min(min_x, vertex.Position.x);
        max_x = std::max(max_x, vertex.Position.x);
        min_y = std::min(min_y, vertex.Position.y);
        max_y = std::max(max_y, vertex.Position.y);
    }
    EXPECT_NEAR(max_x - min_x, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(min_y, max_y);

    auto paint = std::make_shared<Engine::Material>();
    plate->Set_Plate_Material(paint);
    EXPECT_EQ(renderer->Get_Material(0), paint);
    EXPECT_EQ(renderer->Get_Material(1), Library.Get<Engine::Material>("Cake_Cream"))
        << "the sides keep theirs";
    Expect_No_Errors();
}

TEST_F(Paint_Content_Scene, Turntable_Model_Stands_Under_The_Plate) {
    Engine::Scene_Object* turntable = Instantiate("Turntable_Model");
    ASSERT_NE(turntable, nullptr);
    auto* renderer = turntable->Get_Component<Engine::Mesh_Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->Get_Material_Count(), renderer->Get_Mesh()->Get_Submeshes().size());
    Engine::Scene_Object* plate = Instantiate("Plate");
    ASSERT_NE(plate, nullptr);
    auto* dish = plate->Find_Child("Dish")->Get_Component<Engine::Mesh_Renderer>();
    // The main scene puts the turntable 0.15 below the plate: its top meets the dish's bottom.
    const float table_top =
        -0.15f + turntable->Get_Node().Get_Local_Position().y + renderer->Get_Mesh()->Get_Bounds_Max().y;
    const float dish_bottom = dish->Get_Node().Get_Local_Position().y + dish->Get_Mesh()->Get_Bounds_Min().y;
    EXPECT_NEAR(table_top, dish_bottom, 0.01f);
    EXPECT_GT(renderer->Get_Mesh()->Get_Bounds_Max().x, dish->Get_Mesh()->Get_Bounds_Max().x)
        << "wider than the dish";
    Expect_No_Errors();
}

} // namespace
