// A rect mask clips its children's drawing and hits to its own rectangle; a scroll view moves its content
// with the finger, between the list's top and its end.
#include "Ui_Fixture.h"

#include "engine/ui/Ui_Rect_Mask.h"
#include "engine/ui/Ui_Scroll_View.h"

using namespace Engine;

namespace {

// The fixture builds a masked 400 by 500 view holding a 1200 high list with three rows, placed so
// that each row meets the mask's bottom edge differently. Root is made in a member initializer,
// which works because the Ui_Fixture base and its scene are constructed first.
struct Rect_Mask : Ui_Fixture {
    Canvas* Root = Make_Canvas();
    Ui_Scroll_View* Scroll = nullptr;
    Ui_Image* Inside = nullptr;  // wholly in the view
    Ui_Image* Across = nullptr;  // across its bottom edge
    Ui_Image* Outside = nullptr; // wholly below it

    void SetUp() override {
        Root->Scale_Mode = e_Canvas_Scale_Mode::Constant_Pixel_Size;
        Scene_Object* view = Make_Box(Root->Get_Object(), "View", {100, 1000}, {400, 500}); // y 1000..1500
        // This image sits on the masked object itself; the draw list test finds it through Scroll
        // to see that the mask leaves its own object unclipped.
        view->Add_Component<Ui_Image>()->Tint.a = 0.5f;
        view->Add_Component<Ui_Rect_Mask>();
        Scroll = view->Add_Component<Ui_Scroll_View>();
        // The list hangs from the view's top edge, 1200 high.
        Scene_Object* list = Make_Element(*view, "List", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
        Scroll->Content = list->Get_Component<Rect_Layout>();
        // Rows stretch to the list's width and hang by their top edge, so top counts downwards
        // from y 1500: 50 gives a top at 1450 and, 200 lower, a bottom at 1250.
        const auto row = [&](const char* name, float top) {
            return Make_Element(*list, name, {0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {0, 200})
                ->Add_Component<Ui_Image>();
        };
        Inside = row("Inside", 50);    // y 1250..1450
        Across = row("Across", 400);   // y 900..1100
        Outside = row("Outside", 900); // y 400..600
        // With no threshold, the single Pointer_Move that Drag sends is enough to start a drag.
        Events.Drag_Threshold = 0.0f;
    }
    void Send(e_Platform_Event_Kind kind, glm::vec2 position) {
        Platform_Event event;
        event.Kind = kind;
        event.Pointer_Id = 1;
        event.Position = position;
        Events.Handle(event);
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        Send(e_Platform_Event_Kind::Pointer_Down, from);
        Send(e_Platform_Event_Kind::Pointer_Move, to);
        Send(e_Platform_Event_Kind::Pointer_Up, to);
    }
    // Returns null when the graphic has no item, which is how a culled row shows. The pointer goes
    // into list, so it is valid only while that list lives unchanged.
    const Ui_Draw_Item* Item_Of(const Ui_Graphic* graphic, const Ui_Draw_List& list) const {
        for (const Ui_Draw_Item& item : list)
            if (item.Source == graphic) return &item;
        return nullptr;
    }
};

TEST_F(Rect_Mask, Children_Draw_Clipped_To_The_Mask_And_Rows_Wholly_Outside_Draw_Nothing) {
    Ui_Draw_List list;
    Ui.Build_Draw_List(list);
    const Ui_Rect view{{100, 1000}, {500, 1500}};
    for (const Ui_Graphic* row :
         {static_cast<const Ui_Graphic*>(Inside), static_cast<const Ui_Graphic*>(Across)}) {
        const Ui_Draw_Item* item = Item_Of(row, list);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->Clipped);
        // The clip is the whole view for both rows, not its overlap with the row, though Across
        // itself spans only y 900..1100.
        EXPECT_EQ(item->Clip, view);
    }
    EXPECT_EQ(Item_Of(Outside, list), nullptr);
    const Ui_Draw_Item* own = Item_Of(Scroll->Get_Object().Get_Component<Ui_Image>(), list);
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->Clipped) << "the mask clips its children, not itself";
}

TEST_F(Rect_Mask, Only_The_Visible_Part_Of_A_Child_Is_Hit) {
    EXPECT_EQ(Ui.Raycast({300, 1050}), Across);
    EXPECT_EQ(Ui.Raycast({300, 950}), nullptr) << "below the view, though on the row";
    EXPECT_EQ(Ui.Raycast({300, 500}), nullptr);
    EXPECT_EQ(Ui.Raycast({300, 1300}), Inside);
}

TEST_F(Rect_Mask, A_Drag_Moves_The_List_With_The_Finger_Between_Its_Top_And_Its_End) {
    // 1200 of list less 500 of view leaves 700 to scroll.
    EXPECT_FLOAT_EQ(Scroll->Get_Max_Offset(), 700.0f);
    Drag({300, 1300}, {300, 1600}); // pressed on a row: the drag goes up to the view
    EXPECT_FLOAT_EQ(Scroll->Get_Offset(), 300.0f);
    // At offset 300 Across has moved from y 900..1100 to 1200..1400, so 1250 now lies on it.
    EXPECT_EQ(Ui.Raycast({300, 1250}), Across) << "the row came up into the view";
    // The finger travels 7700 up, but the offset stops at 700; the 10300 down that follows stops
    // at 0.
    Drag({300, 1300}, {300, 9000});
    EXPECT_FLOAT_EQ(Scroll->Get_Offset(), 700.0f);
    Drag({300, 1300}, {300, -9000});
    EXPECT_FLOAT_EQ(Scroll->Get_Offset(), 0.0f);
}

} // namespace
