/*
 * Checks templates from lookup to destruction: the library reads and verifies one, Instantiate
 * builds its objects under a parent, and variants or scenes lay their overrides on top. Most tests
 * read the result through paths below the new root and through Journal, where the test components
 * log their creation. Fields named with At_Create hold what a component saw in its creation call,
 * which proves that values and references were in place by then. Failures give null and an entry
 * in Errors.
 */
#include "Content_Fixture.h"

#include "engine/core/Node.h"

using namespace Engine;
using namespace Content_Test;

namespace {
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
} // namespace

// Adds a live scene with an active parent to the content fixture. Live and Parent are plain
// pointers to objects that belong to the runtime, so they hold only as long as it does.
struct Template_Test : Content_Fixture {
    Scene* Live = nullptr;
    Scene_Object* Parent = nullptr;
    void SetUp() override {
        // Start has to come first, since the next line already uses Runtime.
        Start();
        Live = &Runtime->Get_Scenes().Create_Scene("Live");
        Parent = Live->Create_Object("Parent");
        // The parent is moved, turned and scaled, so code that took the template's local pose for
        // a world pose would fail the pose checks.
        Parent->Get_Node().Set_Local_Pose({5, 0, 0}, Node::Euler_To_Quat({0, 45, 0}), glm::vec3(3));
    }
};

TEST_F(Template_Test, Instantiate_Keeps_The_Local_Pose_Under_The_Parent) {
    auto holder = Library->Get_Template("Holder");
    ASSERT_NE(holder, nullptr) << (Errors().empty() ? "" : Errors().front());
    // With one child already there, the sibling index of 1 below shows that an instance is
    // appended after existing children.
    Parent->Create_Child("Before");
    Scene_Object* made = holder->Instantiate(*Parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Get_Parent(), Parent);
    EXPECT_EQ(made->Get_Sibling_Index(), 1u);
    EXPECT_EQ(made->Name, "Holder");
    EXPECT_EQ(made->Get_Layer(), 8);
    EXPECT_TRUE(Near(made->Get_Node().Get_Local_Position(), {1, 2, 3}));
    EXPECT_TRUE(Near(made->Get_Node().Get_Local_Euler(), {0, 90, 0}));
    EXPECT_TRUE(Near(made->Get_Node().Get_Local_Scale(), {2, 2, 2}));
    // Worked through: scaling (1, 2, 3) by 3 gives (3, 6, 9), turning it 45 degrees about y gives
    // about (8.49, 6, 4.24), and moving it 5 along x gives (13.49, 6, 4.24).
    EXPECT_TRUE(Near(made->Get_Node().Get_World_Position(), Parent->Get_Node().Transform_Point({1, 2, 3})));
    EXPECT_NE(made->Find_Path("Cup/Handle"), nullptr);
    EXPECT_EQ(made->Find_Path("Cup/Handle")->Tag, "Handle");
}

TEST_F(Template_Test,
       Under_An_Active_Parent_Components_Are_Created_At_Once_In_Creation_Order_With_Fields_Set) {
    auto holder = Library->Get_Template("Holder");
    ASSERT_NE(holder, nullptr);
    Scene_Object* made = holder->Instantiate(*Parent);
    ASSERT_NE(made, nullptr);
    // The journal is already full when Instantiate returns, with no frame run. Early goes first on
    // Cup and Base, and the remaining types follow in pre-order from the root.
    EXPECT_EQ(Journal,
              (std::vector<std::string>{"Early.create Cup", "Early.create Base", "Every_Field.create Holder",
                                        "Marker.create Cup", "Marker.create Lid"}));
    auto* fields = made->Get_Component<Every_Field>();
    EXPECT_EQ(fields->Label_At_Create, "from template");
    EXPECT_TRUE(fields->Target_Set_At_Create)
        << "references are resolved before the first component is created";
    EXPECT_EQ(made->Find_Path("Cup/Lid")->Get_Component<Marker>()->Id_At_Create, 2);
    EXPECT_TRUE(made->Is_Active_In_Hierarchy());
}

TEST_F(Template_Test, Under_An_Inactive_Parent_Components_Wait_For_The_First_Activation) {
    auto holder = Library->Get_Template("Holder");
    Parent->Set_Active(false);
    Scene_Object* made = holder->Instantiate(*Parent);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(Journal.empty());
    // The instance keeps its own active flag; only the parent holds it back.
    EXPECT_TRUE(made->Is_Active_Self());
    Parent->Set_Active(true);
    // The same five components as under an active parent, all created within the one Set_Active
    // call.
    EXPECT_EQ(Journal.size(), 5u);
    EXPECT_EQ(Journal.front(), "Early.create Cup");
}

TEST_F(Template_Test, Each_Instance_Refers_To_Its_Own_Objects) {
    auto holder = Library->Get_Template("Holder");
    Scene_Object* first = holder->Instantiate(*Parent);
    Scene_Object* second = holder->Instantiate(*Parent);
    ASSERT_TRUE(first && second);
    // References are resolved anew for each instance. Resolved once for the whole template, the
    // second instance would point at the Cup of the first.
    EXPECT_EQ(first->Get_Component<Every_Field>()->Target.Get(), first->Find_Path("Cup"));
    EXPECT_EQ(second->Get_Component<Every_Field>()->Target.Get(), second->Find_Path("Cup"));
    EXPECT_EQ(second->Get_Component<Every_Field>()->Marker_Ref.Get(),
              second->Find_Path("Cup/Lid")->Get_Component<Marker>());
}

TEST_F(Template_Test, A_Variant_Overrides_Fields_Descendants_And_Adds_Children) {
    auto variant = Library->Get_Template("Variant");
    ASSERT_NE(variant, nullptr) << (Errors().empty() ? "" : Errors().front());
    Scene_Object* made = variant->Instantiate(*Parent);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Name, "Variant");
    EXPECT_EQ(made->Tag, "Variant");
    auto* fields = made->Get_Component<Every_Field>();
    EXPECT_EQ(made->Get_Components<Every_Field>().size(), 1u)
        << "an override changes the component, it adds none";
    EXPECT_EQ(fields->Label, "from variant");
    // The override is in place before creation, so the component never runs its creation call with
    // the template's own label.
    EXPECT_EQ(fields->Label_At_Create, "from variant");
    EXPECT_EQ(fields->Count, 1) << "fields not overridden keep the template's values";
    // The plain Holder template gives this Marker the Id 2; the variant reaches it through the
    // path of a descendant.
    EXPECT_EQ(made->Find_Path("Cup/Lid")->Get_Component<Marker>()->Id, 20);
    // Two children come from the base template, and the variant's own child is placed after them.
    ASSERT_EQ(made->Get_Child_Count(), 3u);
    EXPECT_EQ(made->Get_Child(2)->Name, "Extra");
    EXPECT_EQ(made->Get_Child(2)->Get_Component<Marker>()->Id, 3);
}

TEST_F(Template_Test, Instances_In_A_Scene_Take_Overrides_Written_In_The_Scene) {
    Scene* scene = Load("With_Templates");
    ASSERT_NE(scene, nullptr) << (Errors().empty() ? "" : Errors().front());
    Scene_Object* first = scene->Find_Path("Table/Holder_1");
    Scene_Object* second = scene->Find_Path("Table/Holder_2");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(Near(first->Get_Node().Get_Local_Position(), {0, 0, 5}));
    EXPECT_TRUE(Near(first->Get_Node().Get_Local_Euler(), {0, 90, 0}))
        << "pose keys not written stay as in the template";
    auto* fields = first->Get_Component<Every_Field>();
    EXPECT_EQ(fields->Label, "overridden");
    EXPECT_EQ(fields->Count, 1);
    EXPECT_EQ(fields->Target.Get(), first->Find_Path("Cup"))
        << "the template's paths stay within its instance";
    // This list is written in the scene, so it can reach beyond the instance, here to the sibling
    // Holder_2.
    ASSERT_EQ(fields->Targets.size(), 2u);
    EXPECT_EQ(fields->Targets[0].Get(), first->Find_Path("Cup")) << "the scene's paths start at its roots";
    EXPECT_EQ(fields->Targets[1].Get(), second);
    EXPECT_EQ(first->Find_Path("Cup")->Tag, "Cup_Overridden");
    // The tag set on the first Cup must not reach the second, so an override changes one instance
    // and leaves the shared template as it was.
    EXPECT_EQ(second->Find_Path("Cup")->Tag, "");
    EXPECT_EQ(first->Get_Child(first->Get_Child_Count() - 1)->Name, "Added");
    EXPECT_NE(scene->Find_Path("Table/Variant/Extra"), nullptr);
}

TEST_F(Template_Test, A_Template_Keeps_The_Assets_It_Names) {
    auto holder = Library->Get_Template("Holder");
    ASSERT_NE(holder, nullptr);
    // The local pointer keeps Holder in use, and Holder in turn keeps the asset it names, so
    // neither may go.
    Library->Release_Unused();
    EXPECT_TRUE(Library->Is_Cached("Holder"));
    EXPECT_TRUE(Library->Is_Cached("Held_By_Holder"));
    holder.reset();
    // One call has to release both: the asset becomes unused only once Holder itself is gone, so a
    // single pass over the cache that missed this would return 1.
    EXPECT_EQ(Library->Release_Unused(), 2u);
    EXPECT_EQ(Library->Get_Cached_Count(), 0u);
}

TEST_F(Template_Test, Checking_A_Template_Leaves_Nothing_Behind) {
    // Taken before the lookup, because Get_Template makes a trial build of the objects and that
    // must not leave updates registered.
    const std::size_t updates = Runtime->Get_Lifecycle().Get_Update_Count();
    ASSERT_NE(Library->Get_Template("Holder"), nullptr);
    EXPECT_TRUE(Journal.empty()) << "the check build never creates a component";
    EXPECT_EQ(Runtime->Get_Lifecycle().Get_Update_Count(), updates);
    // The one scene is Live from SetUp; the trial build leaves no scene of its own.
    EXPECT_EQ(Runtime->Get_Scenes().Get_Scene_Count(), 1u);
}

TEST_F(Template_Test, A_Broken_Template_Is_Not_Made_And_Names_Its_File_Object_And_Field) {
    // The bad field is found when the template is looked up, before anyone asks for an instance.
    EXPECT_EQ(Library->Get_Template("Broken_Template"), nullptr);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0],
              "content/templates/Broken_Template.json: object \"Broken/Part\": component Marker: field "
              "\"Id\": expected an integer");
    EXPECT_FALSE(Library->Is_Cached("Broken_Template"));
    EXPECT_EQ(Parent->Get_Child_Count(), 0u);
    EXPECT_TRUE(Journal.empty());
}

TEST_F(Template_Test, A_Template_Cycle_Is_Refused) {
    EXPECT_EQ(Library->Get_Template("Cycle_A"), nullptr);
    // Two templates take part in the cycle, but it is reported once, with the whole chain.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("template cycle: Cycle_A -> Cycle_B -> Cycle_A"), std::string::npos)
        << Errors()[0];
}

TEST_F(Template_Test, An_Instance_Is_Destroyed_With_The_Frame) {
    auto holder = Library->Get_Template("Holder");
    Scene_Object* made = holder->Instantiate(*Parent);
    // Lid lies two levels below the object being destroyed, so this reference shows that the whole
    // subtree goes with it.
    Ref<Marker> lid(made->Find_Path("Cup/Lid")->Get_Component<Marker>());
    made->Destroy();
    EXPECT_EQ(Parent->Get_Child_Count(), 1u) << "still a child until the end of the frame";
    Runtime->Run_Frame();
    EXPECT_EQ(Parent->Get_Child_Count(), 0u);
    EXPECT_FALSE(lid);
}

TEST_F(Template_Test, A_Template_Is_Not_Instantiated_Into_Another_Runtime) {
    auto holder = Library->Get_Template("Holder");
    // The type needs its namespace here, because the fixture's member named Runtime hides it.
    Engine::Runtime other;
    Scene& elsewhere = other.Get_Scenes().Create_Scene("Other");
    Scene_Object* parent = elsewhere.Create_Object("Parent");
    // The template belongs to a library tied to the fixture's runtime. A parent from another
    // runtime is refused before any child is made, with one error.
    EXPECT_EQ(holder->Instantiate(*parent), nullptr);
    EXPECT_EQ(parent->Get_Child_Count(), 0u);
    EXPECT_EQ(Errors().size(), 1u);
}
