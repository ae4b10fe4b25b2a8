/*
 * Checks the order in which visible graphics are collected into a draw list, and how the painter
 * turns them into textured quads on a 2D canvas. The first test compares only the names of the
 * objects behind the items, so geometry, tint and textures are left to the second, which runs the
 * whole path from the UI through Ui_Painter to Canvas_2D. Both build their scenes with the helpers
 * of Ui_Fixture.
 */
#include "Ui_Fixture.h"

#include "engine/render/Canvas_2D.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui_Painter.h"
#include "engine/ui/Ui_Text.h"

using namespace Engine;

namespace {
using Draw_List = Ui_Fixture;

std::vector<std::string> Names(const Ui_Draw_List& list) {
    std::vector<std::string> names;
    for (const Ui_Draw_Item& item : list)
        names.push_back(item.Source->Get_Object().Name);
    return names;
}
} // namespace

TEST_F(Draw_List, Canvases_By_Sort_Order_Then_Parents_Before_Children_And_Siblings_In_Order) {
    Canvas* top = Make_Canvas("Top", 1);
    Canvas* bottom = Make_Canvas("Bottom", 0);
    auto image = [](Scene_Object& parent, const char* name) {
        Scene_Object* object = Make_Box(parent, name, {0, 0}, {10, 10});
        object->Add_Component<Ui_Image>();
        return object;
    };
    image(top->Get_Object(), "T1");
    Scene_Object* b1 = image(bottom->Get_Object(), "B1");
    image(*b1, "B1_Child");
    image(bottom->Get_Object(), "B2");
    image(bottom->Get_Object(), "Hidden")->Set_Active(false);
    image(bottom->Get_Object(), "Disabled")->Get_Component<Ui_Image>()->Set_Enabled(false);
    Canvas* nested = image(*b1, "Nested_Canvas")->Add_Component<Canvas>(); // part of Bottom
    // Were the nested canvas sorted by its own 99, it would come after T1. The expected list keeps
    // it between B1_Child and B2, its place among the siblings.
    nested->Sort_Order = 99;
    Ui_Draw_List list;
    Ui.Build_Draw_List(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B1", "B1_Child", "Nested_Canvas", "B2", "T1"}));
    // Sorted by order although Top was made first, and without the nested canvas.
    EXPECT_EQ(Ui.Get_Canvases(), (std::vector<Canvas*>{bottom, top}));
}

TEST_F(Draw_List, The_Painter_Hands_Quads_To_The_Renderer_Canvas_With_Their_Textures) {
    Canvas* root = Make_Canvas();
    auto* plain = Make_Box(root->Get_Object(), "Plain", {10, 20}, {100, 50})->Add_Component<Ui_Image>();
    plain->Tint = {0.0f, 1.0f, 0.0f, 1.0f};
    auto* ring = Make_Box(root->Get_Object(), "Ring", {200, 200}, {64, 64})->Add_Component<Ui_Image>();
    ring->Sprite = std::make_shared<Sprite>();
    ring->Sprite->Shape = e_Sprite_Shape::Ring;
    ring->Fill_Method = e_Fill_Method::Radial_360;
    ring->Fill_Origin = e_Fill_Origin::Top;
    // 0.6 of a turn is 216 degrees, which reaches into the third quarter. With one quad for Plain
    // and one for the whole label, that makes the five expected below.
    ring->Set_Fill_Amount(0.6f); // three quadrants
    Make_Box(root->Get_Object(), "Label", {0, 500}, {400, 100})->Add_Component<Ui_Text>()->Text = "Hi";
    Canvas_2D canvas;
    Ui_Painter painter;
    painter.Paint(Ui, canvas);
    ASSERT_EQ(canvas.Get_Quad_Count(), 5u);
    const auto& vertices = canvas.Get_Vertices();
    EXPECT_EQ(vertices[0].Position, glm::vec2(10, 20));
    // Vertices 0 and 2 are opposite corners: (10 + 100, 20 + 50).
    EXPECT_EQ(vertices[2].Position, glm::vec2(110, 70));
    EXPECT_EQ(vertices[0].Tint, (Color{0, 1, 0, 1}));
    const auto& runs = canvas.Get_Runs();
    ASSERT_EQ(runs.size(), 3u); // plain, ring (three quads of one texture), text
    EXPECT_EQ(runs[0].Image, nullptr);
    EXPECT_EQ(runs[1].Image, ring->Sprite->Get_Texture());
    EXPECT_EQ(runs[1].Quad_Count, 3u);
    EXPECT_NE(runs[2].Image, nullptr);
}
