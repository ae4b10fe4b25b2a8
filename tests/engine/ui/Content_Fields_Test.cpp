#include "Ui_Fixture.h"

#include "engine/content/Content_Value.h"
#include "engine/core/Type_Registry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Ui_Button.h"
#include "engine/ui/Ui_Text.h"

using namespace Engine;

namespace {

// Knows a single asset, "Ring", and hands out the same shared object each time, so a test can
// check identity. Any other asset name, and every object name, resolves to null.
struct Sprite_Library final : Resolve_Context {
    std::shared_ptr<Sprite> Ring = std::make_shared<Sprite>();
    Scene_Object* Resolve_Object(std::string_view) const override { return nullptr; }
    std::shared_ptr<Asset> Resolve_Asset(std::string_view name) const override {
        return name == "Ring" ? Ring : nullptr;
    }
};

struct Content_Fields : Ui_Fixture {
    Sprite_Library Assets;
    // Held by the fixture, so the parsed document outlives the call that reads from it; the next
    // call replaces it.
    std::shared_ptr<const Content_Document> Document;

    // Makes the named type as a content file would and sets each field of the JSON object on it.
    template <class T> T* Make(const char* type_name, const char* json, std::string& error) {
        // An unknown type name fails the test here and returns null before anything is created.
        const Component_Type* type = Runtime.Get_Types().Find(type_name);
        EXPECT_NE(type, nullptr) << type_name;
        if (!type) return nullptr;
        Document = Content_Document::Parse(json, error);
        EXPECT_NE(Document, nullptr) << error;
        Component* component = Scene.Create_Object(type_name)->Attach(type->Create());
        const Content_Value root = Document->Root(&Assets);
        // Walks the members in the JSON, not the fields of the type, so fields that are not
        // mentioned keep their defaults. Members read before a failure stay set.
        for (std::size_t i = 0; i < root.Member_Count(); ++i) {
            const auto* field = type->Fields->Find(root.Member_Name(i));
            if (!field) {
                error = "no field " + std::string(root.Member_Name(i));
                break;
            }
            if (!field->Read(*component, root.Member_Value(i), error)) break;
        }
        // Gives null if the registered type does not create a T, which the callers' assertions
        // catch.
        return dynamic_cast<T*>(component);
    }
};

} // namespace

TEST_F(Content_Fields, Every_Ui_Type_Is_Registered_With_Its_Fields) {
    std::string error;
    auto* canvas = Make<Canvas>(
        "Canvas",
        R"({"Scale_Mode": "Constant_Pixel_Size", "Scale_Factor": 2, "Reference_Resolution": [720, 1280],
                                   "Match_Width_Or_Height": 1, "Sort_Order": 3})",
        error);
    // The same error string serves every call in this test. Each assertion stops the test unless
    // it is empty, so no message is carried into the next call.
    ASSERT_TRUE(canvas && error.empty()) << error;
    EXPECT_EQ(canvas->Scale_Mode, e_Canvas_Scale_Mode::Constant_Pixel_Size);
    EXPECT_EQ(canvas->Scale_Factor, 2.0f);
    EXPECT_EQ(canvas->Reference_Resolution, glm::vec2(720, 1280));
    EXPECT_EQ(canvas->Match_Width_Or_Height, 1.0f);
    EXPECT_EQ(canvas->Sort_Order, 3);

    auto* layout = Make<Rect_Layout>("Rect_Layout",
                                     R"({"Anchor_Min": [0, 1], "Anchor_Max": [1, 1], "Pivot": [0.5, 1],
                                        "Anchored_Position": [0, -10], "Size_Delta": [0, 200]})",
                                     error);
    ASSERT_TRUE(layout && error.empty()) << error;
    EXPECT_EQ(layout->Anchor_Min, glm::vec2(0, 1));
    EXPECT_EQ(layout->Anchor_Max, glm::vec2(1, 1));
    EXPECT_EQ(layout->Pivot, glm::vec2(0.5f, 1));
    EXPECT_EQ(layout->Anchored_Position, glm::vec2(0, -10));
    EXPECT_EQ(layout->Size_Delta, glm::vec2(0, 200));

    auto* image = Make<Ui_Image>("Ui_Image",
                                 R"({"Tint": "#ff000080", "Raycast_Target": false, "Sprite": "Ring",
                                    "Fill_Method": "Radial_360", "Fill_Origin": "Top", "Fill_Clockwise": false,
                                    "Fill_Amount": 1.5})",
                                 error);
    ASSERT_TRUE(image && error.empty()) << error;
    // The last two hex digits are the alpha: 80 is 128 of 255, about 0.502.
    EXPECT_NEAR(image->Tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_FALSE(image->Raycast_Target);
    // Compares pointers: the name must lead to the library's own sprite, not to an equal one.
    EXPECT_EQ(image->Sprite, Assets.Ring);
    EXPECT_EQ(image->Fill_Method, e_Fill_Method::Radial_360);
    EXPECT_EQ(image->Fill_Origin, e_Fill_Origin::Top);
    EXPECT_FALSE(image->Fill_Clockwise);
    // 1.5 in the JSON is above the range and is read back as 1.
    EXPECT_EQ(image->Get_Fill_Amount(), 1.0f); // clamped on the way in

    auto* text = Make<Ui_Text>(
        "Ui_Text",
        R"({"Text": "Coins", "Font": "Quicksand-Bold", "Font_Size": 40, "Alignment": "Upper_Left",
                                  "Tint": [0.5, 0.5, 0.5]})",
        error);
    ASSERT_TRUE(text && error.empty()) << error;
    EXPECT_EQ(text->Text, "Coins");
    EXPECT_EQ(text->Font, "Quicksand-Bold");
    EXPECT_EQ(text->Font_Size, 40.0f);
    EXPECT_EQ(text->Alignment, e_Text_Alignment::Upper_Left);
    // An array of three numbers leaves the alpha at 1.
    EXPECT_EQ(text->Tint, (Color{0.5f, 0.5f, 0.5f, 1.0f}));

    auto* button = Make<Ui_Button>("Ui_Button", R"({"Interactable": false, "Press_Scale": 0.9})", error);
    ASSERT_TRUE(button && error.empty()) << error;
    EXPECT_FALSE(button->Interactable);
    EXPECT_FLOAT_EQ(button->Press_Scale, 0.9f);
}

TEST_F(Content_Fields, A_Bad_Value_Names_What_Was_Expected) {
    std::string error;
    // The returned component is ignored: only the message counts here. It lists the accepted
    // names, so whoever wrote the content can correct the value.
    Make<Ui_Image>("Ui_Image", R"({"Fill_Method": "Diagonal"})", error);
    EXPECT_EQ(error, "expected one of: None Horizontal Vertical Radial_360");
    // Without this, the first message could still be in the string when the second one is checked.
    error.clear();
    // Pivot has two components, so an array of one number is refused rather than filled up.
    Make<Rect_Layout>("Rect_Layout", R"({"Pivot": [0.5]})", error);
    EXPECT_EQ(error, "expected an array of 2 numbers");
}
