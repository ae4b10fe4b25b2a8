/*
 * Checks how objects and components are found by type, path, root name and tag. Lookup_Test builds
 * a small tree with one inactive branch, and the searches must visit it in pre-order. Changing the
 * tree or its order changes the expected lists.
 */
#include "Core_Fixture.h"

using namespace Engine;

namespace {
class Marker : public Component {
public:
    std::string Id;
};
} // namespace

// Root
// ├── A (Marker a)
// │   └── A1 (inactive, Marker a1)
// │       └── A11 (Marker a11)
// └── B (Marker b)
struct Lookup_Test : Core_Fixture {
    // Members are initialised in the order they are declared, so every parent exists before its
    // children, and A becomes a sibling ahead of B.
    Scene_Object* Root = Scene.Create_Object("Root");
    Scene_Object* A = Root->Create_Child("A");
    Scene_Object* A1 = A->Create_Child("A1");
    Scene_Object* A11 = A1->Create_Child("A11");
    Scene_Object* B = Root->Create_Child("B");
    void SetUp() override {
        for (auto [object, id] : {std::pair{A, "a"}, {A1, "a1"}, {A11, "a11"}, {B, "b"}})
            object->Add_Component<Marker>()->Id = id;
        // Only A1 is switched off; A11 keeps its own flag and is inactive through its parent.
        A1->Set_Active(false);
    }
    static std::vector<std::string> Ids(const std::vector<Marker*>& markers) {
        std::vector<std::string> ids;
        for (auto* m : markers) ids.push_back(m->Id);
        return ids;
    }
};

TEST_F(Lookup_Test, First_Component_In_Children_Is_Depth_First_And_Skips_Inactive_Unless_Asked) {
    EXPECT_EQ(Root->Get_Component_In_Children<Marker>()->Id, "a");
    // No frame is needed here, since a component being destroyed is skipped by searches at once.
    A->Get_Component<Marker>()->Destroy();
    EXPECT_EQ(Root->Get_Component_In_Children<Marker>()->Id, "b") << "A1 and below are inactive";
    // A's whole branch comes before B, so a1 is reached before b once inactive objects count.
    EXPECT_EQ(Root->Get_Component_In_Children<Marker>(true)->Id, "a1");
}

TEST_F(Lookup_Test, All_Components_In_Children_Are_In_Pre_Order_Including_Inactive) {
    EXPECT_EQ(Ids(Root->Get_Components_In_Children<Marker>()), (std::vector<std::string>{"a", "a1", "a11", "b"}));
    // The defaults differ: this search includes inactive objects unless told not to, while the
    // search for a single component skips them.
    EXPECT_EQ(Ids(Root->Get_Components_In_Children<Marker>(false)), (std::vector<std::string>{"a", "b"}));
}

TEST_F(Lookup_Test, Paths_And_Roots_By_Name) {
    EXPECT_EQ(Scene.Find_Path("Root/A/A1/A11"), A11);
    EXPECT_EQ(Scene.Find_Path("Root/C"), nullptr);
    EXPECT_EQ(Scene.Find_Root("Root"), Root);
    EXPECT_EQ(A11->Get_Path(), "Root/A/A1/A11");
    EXPECT_EQ(B->Get_Sibling_Index(), 1u);
}

TEST_F(Lookup_Test, Objects_With_A_Tag_Across_Scenes_In_Pre_Order) {
    A11->Tag = "Cake";
    B->Tag = "Cake";
    A->Tag = "cake"; // tags are case-sensitive
    // The namespace is needed because the fixture's member named Scene hides the type.
    Engine::Scene& other = Runtime.Get_Scenes().Create_Scene("Other");
    other.Create_Object("X")->Tag = "Cake";
    const auto found = Runtime.Get_Scenes().Find_Objects_With_Tag("Cake");
    ASSERT_EQ(found.size(), 3u);
    // A11 is found although it is inactive, and the match from the scene created later comes last.
    EXPECT_EQ(found[0], A11);
    EXPECT_EQ(found[1], B);
    EXPECT_EQ(found[2]->Name, "X");
}
