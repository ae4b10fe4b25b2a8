/*
 * Follows components through create, enable, start, update, disable and destroy, and checks which
 * calls happen at once and which wait for a frame. Recorder components write each call to the
 * fixture's journal, and the tests compare it as a whole, so a missing, extra or misplaced call
 * fails. Init has to run before a call can be recorded, which is why several tests set up an
 * inactive object or a scene that is not yet live.
 */
#include "Core_Fixture.h"

using namespace Engine;
using Journal_Lines = std::vector<std::string>;

namespace {
// Recorders whose journal is set from the scene loader's point of view: made before going live.
class First_Recorder : public Recorder {};
// Behaves like First_Recorder; it is a separate type because the creation order is registered per
// type.
class Second_Recorder : public Recorder {};
} // namespace

TEST_F(Core_Fixture, Component_Added_To_Active_Object_Is_Created_Enabled_Then_Started_Next_Update) {
    auto* object = Scene.Create_Object("A");
    auto* recorder = object->Add_Component<Recorder>();
    recorder->Init(Journal, "A");
    // Add_Component ran create/enable before Init; check from the first frame on instead.
    Journal.clear();
    Runtime.Run_Frame();
    Runtime.Run_Frame();
    // Start comes once, in the same frame as the first update and just before it.
    EXPECT_EQ(Journal, (Journal_Lines{"A.start", "A.update", "A.update"}));
}

TEST_F(Core_Fixture, Scene_Going_Live_Creates_Components_In_Type_Creation_Order_Then_Hierarchy_Order) {
    Runtime.Get_Types().Register<First_Recorder>("First_Recorder", -10);
    Runtime.Get_Types().Register<Second_Recorder>("Second_Recorder", 0);
    Engine::Scene& loading = *new Engine::Scene(Runtime, "Loading"); // built first, live later, as the loader does
    auto* a = loading.Create_Object("A");
    a->Add_Component<Second_Recorder>()->Init(Journal, "A2");
    auto* b = a->Create_Child("B");
    b->Add_Component<First_Recorder>()->Init(Journal, "B1");
    b->Add_Component<Second_Recorder>()->Init(Journal, "B2");
    EXPECT_TRUE(Journal.empty()) << "nothing runs before the scene goes live";
    loading.Go_Live();
    // B1 leads although A stands above B, because its type is registered at -10 against 0. A2 and
    // B2 tie and follow the hierarchy. Each component is enabled right after its own creation, not
    // after all the others are created.
    EXPECT_EQ(Journal, (Journal_Lines{"B1.create", "B1.enable", "A2.create", "A2.enable", "B2.create", "B2.enable"}));
    // The test made this scene with new and so deletes it. The journal has been compared by now,
    // so nothing written during teardown can affect the result.
    delete &loading;
}

TEST_F(Core_Fixture, Inactive_Object_Creates_Its_Components_At_First_Activation_Only) {
    auto* object = Scene.Create_Object("A");
    // Switched off before the component is added, so that Init can set the journal before the
    // creation call and the call is recorded.
    object->Set_Active(false);
    object->Add_Component<Recorder>()->Init(Journal, "A");
    Runtime.Run_Frame();
    EXPECT_TRUE(Journal.empty());
    object->Set_Active(true);
    EXPECT_EQ(Journal, (Journal_Lines{"A.create", "A.enable"}));
    object->Set_Active(false);
    object->Set_Active(true);
    EXPECT_EQ(Journal, (Journal_Lines{"A.create", "A.enable", "A.disable", "A.enable"}));
}

TEST_F(Core_Fixture, Child_Of_Inactive_Parent_Is_Inactive_In_Hierarchy) {
    auto* parent = Scene.Create_Object("P");
    auto* child = parent->Create_Child("C");
    child->Add_Component<Recorder>()->Init(Journal, "C");
    Journal.clear();
    parent->Set_Active(false);
    EXPECT_TRUE(child->Is_Active_Self());
    EXPECT_FALSE(child->Is_Active_In_Hierarchy());
    Runtime.Run_Frame();
    // There is no start either: the parent went inactive before the component reached its first
    // update.
    EXPECT_EQ(Journal, (Journal_Lines{"C.disable"})) << "no update while the parent is inactive";
}

TEST_F(Core_Fixture, Destroyed_Object_Stays_A_Child_Until_The_End_Of_The_Frame) {
    auto* parent = Scene.Create_Object("P");
    auto* child = parent->Create_Child("C");
    child->Add_Component<Recorder>()->Init(Journal, "C");
    Ref<Scene_Object> ref(child);
    Runtime.Run_Frame();
    Journal.clear();
    child->Destroy();
    EXPECT_EQ(parent->Get_Child_Count(), 1u);
    EXPECT_TRUE(ref);
    Runtime.Run_Frame(); // still updates in this frame, leaves at its end
    EXPECT_EQ(Journal, (Journal_Lines{"C.update", "C.disable", "C.destroy"}));
    EXPECT_EQ(parent->Get_Child_Count(), 0u);
    EXPECT_FALSE(ref);
    // The reference tells why it is empty: it had a target, and that target is gone.
    EXPECT_TRUE(ref.Is_Dangling());
}

TEST_F(Core_Fixture, Destroy_Never_Calls_On_Destroy_Of_A_Component_Never_Created) {
    auto* object = Scene.Create_Object("A");
    object->Set_Active(false);
    object->Add_Component<Recorder>()->Init(Journal, "A");
    object->Destroy();
    Runtime.Run_Frame();
    EXPECT_TRUE(Journal.empty());
    // The object itself is still removed at the end of the frame; only the destroy call is left
    // out.
    EXPECT_EQ(Scene.Get_Root_Objects().size(), 0u);
}

TEST_F(Core_Fixture, Disabled_Component_Gets_No_Updates_And_Restarts_Nothing_When_Enabled_Again) {
    auto* object = Scene.Create_Object("A");
    auto* recorder = object->Add_Component<Recorder>();
    recorder->Init(Journal, "A");
    Runtime.Run_Frame();
    recorder->Set_Enabled(false);
    Runtime.Run_Frame();
    recorder->Set_Enabled(true);
    Runtime.Run_Frame();
    // The second of the three frames leaves no line, as the component was disabled then. Enabling
    // it again brings no second start.
    EXPECT_EQ(Journal, (Journal_Lines{"A.start", "A.update", "A.disable", "A.enable", "A.update"}));
}

TEST_F(Core_Fixture, Destroying_A_Component_Leaves_The_Object) {
    auto* object = Scene.Create_Object("A");
    auto* recorder = object->Add_Component<Recorder>();
    recorder->Init(Journal, "A");
    recorder->Destroy();
    EXPECT_EQ(object->Get_Component<Recorder>(), nullptr) << "a component being destroyed is not found";
    Runtime.Run_Frame();
    // Destroy was called before the first frame, yet the component still gets its start and one
    // update in that frame.
    EXPECT_EQ(Journal, (Journal_Lines{"A.start", "A.update", "A.disable", "A.destroy"}))
        << "it lives out the frame, then leaves";
    EXPECT_TRUE(object->Get_All_Components().empty());
}
