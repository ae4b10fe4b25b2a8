/*
 * Loads scenes from the test content and compares the live objects with what the files say:
 * fields, references, object properties and the order of component creation. Load gives null on
 * failure with the reason in Errors, which is why the first assertions print the first error. The
 * test components write their creation to Journal, and the order tests compare it. Expected values
 * mirror the content files, so a change to one needs a change to the other.
 */
#include "Content_Fixture.h"

#include "engine/core/Node.h"

#include <algorithm>

using namespace Engine;
using namespace Content_Test;

namespace {
// The tolerance is absolute and applies to each axis. Rotations pass through quaternions, so
// angles and rotated vectors do not come back bit for bit.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
bool Has(const std::vector<std::string>& journal, const std::string& line) {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
}
} // namespace

using Scene_Load_Test = Content_Fixture;

TEST_F(Scene_Load_Test, Every_Field_Kind_Reads_Back_As_Written) {
    Scene* scene = Load("Every_Field");
    ASSERT_NE(scene, nullptr) << (Errors().empty() ? "" : Errors().front());
    auto* fields = scene->Find_Path("Level_Control")->Get_Component<Every_Field>();
    ASSERT_NE(fields, nullptr);
    EXPECT_TRUE(fields->Flag);
    EXPECT_EQ(fields->Count, -42);
    EXPECT_EQ(fields->Small, 200);
    EXPECT_FLOAT_EQ(fields->Speed, 1.5f);
    EXPECT_DOUBLE_EQ(fields->Precise, 0.125);
    EXPECT_EQ(fields->Label, "hello");
    EXPECT_EQ(fields->Size, glm::vec2(3, 4));
    EXPECT_EQ(fields->Offset, glm::vec3(5, 6, 7));
    // 128 / 255 is about 0.50196. The tolerance of 1e-6 is tight enough to tell that from a plain
    // 0.5.
    EXPECT_TRUE(
        glm::all(glm::epsilonEqual(fields->Tint, Color(1.0f, 128 / 255.0f, 0.0f, 128 / 255.0f), 1e-6f)));
    // The test turns a vector instead of comparing quaternions, because q and -q are the same
    // rotation with different components.
    EXPECT_TRUE(Near(fields->Turn * glm::vec3(1, 0, 0), glm::vec3(0, 0, -1))) << "90 degrees about y";
    EXPECT_EQ(fields->Flavour, e_Flavour::Chocolate);
    EXPECT_EQ(fields->Weights, (std::vector<float>{0.5f, 1.0f, 2.0f}));
    EXPECT_EQ(fields->Names, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fields->Points, (std::vector<glm::vec3>{{1, 2, 3}, {4, 5, 6}}));
    ASSERT_EQ(fields->Curve.Get_Keys().size(), 2u);
    EXPECT_FLOAT_EQ(fields->Curve.Get_Keys()[0].Out_Tangent, 1.0f);
    EXPECT_FLOAT_EQ(fields->Curve.Evaluate(1.0f), 2.0f);
    EXPECT_TRUE(glm::all(glm::epsilonEqual(fields->Colors.Evaluate(1.0f), Color(0, 0, 1, 0.5f), 1e-6f)));
    EXPECT_FLOAT_EQ(fields->Doubled, 8.0f) << "set through the setter";
}

TEST_F(Scene_Load_Test, References_Find_Objects_Components_And_Assets_Wherever_They_Are_In_The_File) {
    Scene* scene = Load("Every_Field");
    ASSERT_NE(scene, nullptr);
    auto* fields = scene->Find_Path("Level_Control")->Get_Component<Every_Field>();
    Scene_Object* decor = scene->Find_Path("Decor"); // written after the object that refers to it
    EXPECT_EQ(fields->Target.Get(), scene->Find_Path("Level_Control/Plate"));
    EXPECT_EQ(fields->Marker_Ref.Get(), decor->Get_Component<Marker>());
    ASSERT_EQ(fields->Targets.size(), 3u);
    EXPECT_EQ(fields->Targets[0].Get(), decor);
    // An empty entry keeps its place in the list, so the entries after it do not shift.
    EXPECT_EQ(fields->Targets[1].Get(), nullptr);
    EXPECT_EQ(fields->Targets[2].Get(), scene->Find_Path("Level_Control"));
    // This compares pointers: the field and a lookup by name share one asset, not two equal
    // copies.
    EXPECT_EQ(fields->Any_Asset, Library->Get_Asset("Sugar"));
    ASSERT_NE(fields->Value_Asset, nullptr);
    EXPECT_DOUBLE_EQ(fields->Value_Asset->Value, 7.0);
    EXPECT_EQ(fields->Value_Asset->Next, Library->Get<Test_Value>("Sugar")) << "assets refer to assets";
    EXPECT_EQ(fields->Spawn_Template, Library->Get_Template("Holder"));
    decor->Destroy();
    // Destroy takes effect at the end of a frame, so a frame has to run before the reference reads
    // as empty.
    Runtime->Run_Frame();
    EXPECT_FALSE(fields->Marker_Ref) << "the reference knows its target is gone";
}

TEST_F(Scene_Load_Test, Object_Properties_Are_Set) {
    Scene* scene = Load("Every_Field");
    ASSERT_NE(scene, nullptr);
    Scene_Object* level = scene->Find_Path("Level_Control");
    EXPECT_EQ(level->Tag, "Level");
    EXPECT_EQ(level->Get_Layer(), 5);
    EXPECT_TRUE(Near(level->Get_Node().Get_Local_Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(level->Get_Node().Get_Local_Euler(), {10, 20, 30}));
    EXPECT_TRUE(Near(level->Get_Node().Get_Local_Scale(), {1, 2, 3}));
    Scene_Object* plate = scene->Find_Path("Level_Control/Plate");
    EXPECT_EQ(plate->Get_Layer(), 9);
    // Plate is inactive and its Marker disabled, yet the Marker exists and its fields are filled
    // in. Being inactive delays lifecycle calls, not construction.
    EXPECT_FALSE(plate->Is_Active_Self());
    EXPECT_FALSE(plate->Get_Component<Marker>()->Is_Enabled());
    EXPECT_EQ(plate->Get_Component<Marker>()->Id, 7);
    EXPECT_EQ(scene->Find_Path("Decor")->Get_Layer(), 8) << "a name from content/layers.json";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Scene_Load_Test, Components_Are_Created_In_Creation_Order_Across_A_Load) {
    ASSERT_NE(Load("Order"), nullptr);
    // The creation order of the type outranks the place in the scene: Early on Second comes before
    // Marker on First. Marker and Every_Field then follow the order of the objects.
    EXPECT_EQ(Journal, (std::vector<std::string>{"Early.create Second", "Marker.create First",
                                                 "Every_Field.create Second"}));
}

TEST_F(Scene_Load_Test, Inactive_Objects_Create_Their_Components_At_First_Activation) {
    Scene* scene = Load("With_Templates");
    ASSERT_NE(scene, nullptr) << (Errors().empty() ? "" : Errors().front());
    Scene_Object* sleeping = scene->Find_Path("Sleeping");
    // Active objects of this scene have already written their own lines, so the test looks for one
    // absent line instead of an empty journal, and clears it before the activation.
    EXPECT_FALSE(Has(Journal, "Marker.create Sleeping"));
    EXPECT_FALSE(sleeping->Find_Path("Holder/Cup/Lid")->Get_Component<Marker>()->Is_Created());
    Journal.clear();
    sleeping->Set_Active(true);
    // The sort spans the whole activated subtree, including the template instance inside it. Both
    // Early components come first, then the rest in pre-order: Sleeping, Holder, Cup, Lid.
    EXPECT_EQ(Journal, (std::vector<std::string>{"Early.create Cup", "Early.create Base",
                                                 "Marker.create Sleeping", "Every_Field.create Holder",
                                                 "Marker.create Cup", "Marker.create Lid"}));
}

TEST_F(Scene_Load_Test, A_Scene_Loads_Again_As_A_Fresh_Copy) {
    Scene* first = Load("Every_Field");
    // The first scene is still loaded at this point, so two objects named Decor exist, and a path
    // looked up across scenes could find the wrong one.
    Scene* second = Load("Every_Field");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->Find_Path("Decor"), second->Find_Path("Decor"));
    EXPECT_EQ(second->Find_Path("Level_Control")->Get_Component<Every_Field>()->Marker_Ref.Get(),
              second->Find_Path("Decor")->Get_Component<Marker>())
        << "paths resolve within the scene being built";
}
