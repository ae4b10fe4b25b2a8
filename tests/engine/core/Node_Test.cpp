/*
 * Checks the pose a node holds and what follows from changing it. The first tests convert between
 * Euler angles and quaternions without a scene. The others build small hierarchies and follow a
 * change from a parent's local pose to a child's world pose, through reparenting, and into the
 * per-layer versions of the runtime's change tracker. Those versions must rise on a real change
 * and stay put when the same pose is set again.
 */
#include "Core_Fixture.h"

#include <functional>
#include <glm/gtc/epsilon.hpp>

using namespace Engine;

namespace {
void Expect_Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
// The same orientation, whatever Euler triple describes it.
void Expect_Same_Rotation(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative describe one rotation, so a dot product of either 1 or -1
    // counts as a match.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}
} // namespace

TEST(Node_Euler, Angles_Read_Back_In_0_To_360_And_Round_Trip) {
    // Includes negative angles and angles beyond one turn, such as 725, which is 5 after two full
    // turns.
    const glm::vec3 cases[] = {{0, 0, 0},      {30, 45, 60},   {-10, -20, -30},
                               {10, 370, 725}, {80, 190, 300}, {359.5f, 0, 0}};
    for (const glm::vec3& euler : cases) {
        const glm::quat q = Node::Euler_To_Quat(euler);
        const glm::vec3 back = Node::Quat_To_Euler(q);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // The upper bound is strict: a full turn must read back as 0, not 360.
            EXPECT_LT(back[i], 360.0f);
        }
        // The triples themselves are not compared, since several can describe one orientation.
        Expect_Same_Rotation(Node::Euler_To_Quat(back), q);
    }
}

TEST(Node_Euler, Rotation_Order_Is_Z_Then_X_Then_Y) {
    // Roll 90 about z, then pitch 90 about x, then yaw 90 about y, applied to +x.
    const glm::quat q = Node::Euler_To_Quat({90, 90, 90});
    // Quaternion products apply the rightmost factor first, so z stands last here. Traced on +x:
    // the roll takes it to +y, the pitch takes that to +z, and the yaw brings it back to +x.
    const glm::quat expected = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::half_pi<float>(), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    Expect_Same_Rotation(q, expected);
    Expect_Near(q * glm::vec3(1, 0, 0), expected * glm::vec3(1, 0, 0));
}

TEST_F(Core_Fixture, Local_Euler_Set_Reads_Back_As_Set_Modulo_360) {
    Node& node = Scene.Create_Object("A")->Get_Node();
    node.Set_Local_Euler({0, 400, -90});
    // 400 - 360 = 40 and -90 + 360 = 270.
    Expect_Near(node.Get_Local_Euler(), {0, 40, 270});
    node.Set_Local_Euler(node.Get_Local_Euler() + glm::vec3(0, 0, 100)); // an accumulating rotator
    // 270 + 100 = 370, which wraps to 10, so a rotator that reads, adds and writes back never
    // leaves the range.
    Expect_Near(node.Get_Local_Euler(), {0, 40, 10});
}

TEST_F(Core_Fixture, World_Pose_Composes_Parent_And_Local) {
    auto* parent = Scene.Create_Object("P");
    auto* child = parent->Create_Child("C");
    parent->Get_Node().Set_Local_Position({1, 0, 0});
    parent->Get_Node().Set_Local_Euler({0, 90, 0});
    parent->Get_Node().Set_Local_Scale({2, 2, 2});
    child->Get_Node().Set_Local_Position({1, 0, 0});
    // Scale, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), the yaw of 90 turns
    // it to (0, 0, -2), and the parent's position adds (1, 0, 0).
    Expect_Near(child->Get_Node().Get_World_Position(), {1, 0, -2});
    parent->Get_Node().Set_Local_Position({0, 5, 0}); // the cached world pose follows the parent
    Expect_Near(child->Get_Node().Get_World_Position(), {0, 5, -2});
    // The setter has to go back through the parent: the local position that gives the world origin
    // here is (0, -2.5, 0), the offset of -5 divided by the scale of 2.
    child->Get_Node().Set_World_Position({0, 0, 0});
    Expect_Near(child->Get_Node().Get_World_Position(), {0, 0, 0});
}

TEST_F(Core_Fixture, Reparenting_Keeps_The_World_Pose_Or_The_Local_Pose) {
    auto* a = Scene.Create_Object("A");
    auto* b = Scene.Create_Object("B");
    b->Get_Node().Set_Local_Position({10, 0, 0});
    b->Get_Node().Set_Local_Euler({0, 0, 90});
    auto* moving = Scene.Create_Object("M");
    moving->Get_Node().Set_Local_Position({1, 2, 3});

    // With true the local pose is recomputed. The offset from b is (-9, 2, 3), and undoing b's
    // quarter turn about z makes the local position (2, 9, 3).
    moving->Set_Parent(b, true);
    Expect_Near(moving->Get_Node().Get_World_Position(), {1, 2, 3});
    // glm takes w first, so this is the identity: b's rotation must not show in the world
    // rotation.
    Expect_Same_Rotation(moving->Get_Node().Get_World_Rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(b->Get_Child(0), moving);
    // Only A and B remain, because a parented object leaves the root list.
    EXPECT_EQ(Scene.Get_Root_Objects().size(), 2u);

    const glm::vec3 local = moving->Get_Node().Get_Local_Position();
    // With false the local numbers stay and the world pose is whatever they mean under a.
    moving->Set_Parent(a, false);
    Expect_Near(moving->Get_Node().Get_Local_Position(), local);
    // Inner is already a child of moving, so accepting it as the parent would close a cycle. The
    // call is refused and the old parent stays.
    moving->Set_Parent(moving->Create_Child("Inner"));
    EXPECT_EQ(moving->Get_Parent(), a) << "an object cannot move under itself";
}

TEST_F(Core_Fixture, Reparenting_Under_An_Inactive_Parent_Deactivates) {
    auto* hidden = Scene.Create_Object("Hidden");
    hidden->Set_Active(false);
    auto* object = Scene.Create_Object("A");
    object->Add_Component<Recorder>()->Init(Journal, "A");
    object->Set_Parent(hidden);
    EXPECT_FALSE(object->Is_Active_In_Hierarchy());
    // No frame has run, so the disable call comes from within Set_Parent. The object's own active
    // flag was not touched; the parent's state decides.
    EXPECT_EQ(Journal, (std::vector<std::string>{"A.disable"}));
}

TEST_F(Core_Fixture, Pose_Changes_Raise_The_Versions_Of_Every_Layer_In_The_Subtree_Only) {
    auto* parent = Scene.Create_Object("P");
    parent->Set_Layer(3);
    auto* child = parent->Create_Child("C");
    child->Set_Layer(9);
    Change_Tracker& changes = Runtime.Get_Changes();
    // Versions are compared with earlier readings, not fixed numbers, as building the objects may
    // already have raised them.
    const auto v3 = changes.Version(3), v9 = changes.Version(9), v0 = changes.Version(0);
    parent->Get_Node().Set_Local_Position({1, 0, 0});
    EXPECT_GT(changes.Version(3), v3);
    // Only the parent moved, but the child's world pose moved with it, so the child's layer must
    // rise too.
    EXPECT_GT(changes.Version(9), v9);
    EXPECT_EQ(changes.Version(0), v0);
    // Sum takes a mask with one bit per layer; this one selects layer 9 alone.
    const auto after = changes.Sum(1u << 9);
    child->Set_Active(false);
    // Deactivating counts as a change although no pose moved.
    EXPECT_GT(changes.Sum(1u << 9), after);
}

TEST_F(Core_Fixture, Setting_The_Pose_A_Node_Already_Has_Changes_Nothing) {
    auto* object = Scene.Create_Object("Plate");
    object->Set_Layer(4);
    Node& node = object->Get_Node();
    node.Set_Local_Pose({1, 2, 3}, glm::angleAxis(0.5f, glm::vec3(0, 1, 0)), {2, 2, 2});
    node.Set_Local_Euler({10, 20, 30});
    Change_Tracker& changes = Runtime.Get_Changes();
    // Same writes the value the node should already hold, and Other writes a different one through
    // the same setter. The second half proves that the first did not pass because the setter does
    // nothing.
    struct Set {
        const char* Name;
        std::function<void()> Same, Other;
    };
    const Set sets[] = {
        {"position",
         [&] {
             node.Set_Local_Position({1, 2, 3});
         },
         [&] {
             node.Set_Local_Position({1, 2, 4});
         }},
        {"rotation", [&] { node.Set_Local_Rotation(node.Get_Local_Rotation()); },
         [&] { node.Set_Local_Rotation(glm::angleAxis(0.2f, glm::vec3(1, 0, 0))); }},
        {"euler",
         [&] {
             node.Set_Local_Euler({10, 20, 30});
         },
         [&] {
             node.Set_Local_Euler({10, 20, 31});
         }},
        {"scale",
         [&] {
             node.Set_Local_Scale({2, 2, 2});
         },
         [&] {
             node.Set_Local_Scale({2, 3, 2});
         }},
        {"pose",
         [&] {
             node.Set_Local_Pose(node.Get_Local_Position(), node.Get_Local_Rotation(),
                                 node.Get_Local_Scale());
         },
         [&] {
             node.Set_Local_Pose({0, 0, 0}, node.Get_Local_Rotation(), node.Get_Local_Scale());
         }},
    };
    for (const Set& set : sets) {
        SCOPED_TRACE(set.Name);
        // The entries share one node, so the Other of an earlier entry may have left a different
        // pose. The rotation entry, for example, leaves angles that are not (10, 20, 30), and the
        // first euler Same really changes them.
        set.Same(); // the node has that pose now, and is given it again below
        // A copy, so that it still holds the old matrix after the setters run.
        const glm::mat4 world = node.Get_World_Matrix();
        const auto version = changes.Version(4);
        set.Same();
        EXPECT_EQ(changes.Version(4), version);
        EXPECT_EQ(node.Get_World_Matrix(), world);
        set.Other();
        EXPECT_GT(changes.Version(4), version);
        EXPECT_NE(node.Get_World_Matrix(), world);
    }
}
