#include "Tween_Fixture.h"

#include "engine/core/Component.h"

using namespace Engine;

namespace {
// Stands in for a camera whose field of view a tween drives.
class Lens : public Component {
public:
    float Field_Of_View = 60.0f;
};
} // namespace

TEST_F(Tween_Fixture, A_Destroyed_Target_Ends_Its_Tweens_Silently) {
    Scene_Object* object = Scene.Create_Object("Doomed");
    Node& node = object->Get_Node();
    Tween move = Tweens.Move_Local(node, {1, 0, 0}, 1.0f).On_Complete(Note("move"));
    Tween shake = Tweens.Shake_Local_Position(node, 1.0f, 1.0f).On_Complete(Note("shake"));
    Tween spin = Tweens.Spin_Local(node, {0, 1, 0}, 720.0f, 1.0f).Set_Delay(0.5f);
    Tween_Sequence sequence = Tweens.Create_Sequence();
    sequence.Insert(0.5f, Tweens.Rotate_Local(node, {0, 90, 0}, 0.5f))
        .Append_Callback(Note("sequence-callback"));
    Runtime.Run_Frames(2);
    object->Destroy(); // freed at the end of this frame: the tweens still see it alive in it
    Runtime.Run_Frame();
    Runtime.Run_Frames(20); // any touch of the freed node would be caught under ASan
    EXPECT_FALSE(move.Is_Active());
    EXPECT_FALSE(shake.Is_Active());
    EXPECT_FALSE(spin.Is_Active());
    // The sequence itself has no target: it goes on, and its callback runs.
    EXPECT_EQ(Journal, (std::vector<std::string>{"sequence-callback@10"}));
    EXPECT_EQ(Tweens.Get_Active_Count(), 0u);
}

TEST_F(Tween_Fixture, A_Linked_Sequence_Ends_With_Its_Owner_And_Runs_None_Of_Its_Callbacks) {
    Scene_Object* step = Scene.Create_Object("Step");
    Node& balloon = Make_Node("Balloon");
    Tween_Sequence sequence = Tweens.Create_Sequence();
    Tween nested = Tweens.Move_Local(balloon, {0, -1, 0}, 0.5f);
    sequence.Append(nested).Append_Callback(Note("next-step")).On_Complete(Note("done")).Set_Link(*step);
    Runtime.Run_Frames(2);
    step->Destroy();
    Runtime.Run_Frame();
    const glm::vec3 stood = balloon.Get_Local_Position();
    Runtime.Run_Frames(5);
    EXPECT_FALSE(sequence.Is_Active());
    EXPECT_FALSE(nested.Is_Active());
    EXPECT_EQ(balloon.Get_Local_Position(), stood);
    EXPECT_TRUE(Journal.empty());
    EXPECT_EQ(Tweens.Kill_Target(*step), 0);
}

TEST_F(Tween_Fixture, A_Float_Tween_On_A_Destroyed_Component_Never_Calls_Its_Setter) {
    Scene_Object* camera = Scene.Create_Object("Camera");
    Lens* lens = camera->Add_Component<Lens>();
    Tween zoom = Tweens.Tween_Float(
        lens, [lens] { return lens->Field_Of_View; }, [lens](float value) { lens->Field_Of_View = value; },
        30.0f, 1.0f);
    Runtime.Run_Frame();
    EXPECT_LT(lens->Field_Of_View, 60.0f);
    lens->Destroy();
    Runtime.Run_Frames(12); // the setter would write into freed memory
    EXPECT_FALSE(zoom.Is_Active());
}

TEST_F(Tween_Fixture, Killing_A_Target_Tied_By_Link_Kills_The_Linked_Tweens) {
    Scene_Object* owner = Scene.Create_Object("Owner");
    Node& node = Make_Node();
    Tween linked = Tweens.Move_Local(node, {1, 0, 0}, 1.0f).Set_Link(*owner);
    Tween free_tween = Tweens.Move_Local(node, {0, 1, 0}, 1.0f);
    EXPECT_EQ(Tweens.Kill_Target(*owner), 1);
    EXPECT_FALSE(linked.Is_Active());
    EXPECT_TRUE(free_tween.Is_Active());
}
