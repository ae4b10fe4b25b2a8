/*
 * Tests how physics components are filled from content and how they behave with it. Field values
 * go in as JSON through Apply_Fields and are read back from the component, while other tests run
 * frames and judge a collider's shape by the height at which its object comes to rest. The seeded
 * run builds its own runtime in Run_Sprinkles, so that two simulations share no state and their
 * poses can be compared exactly.
 */
#include "Json_Field_Source.h"
#include "Physics_Fixture.h"

#include "engine/physics/Capsule_Collider.h"
#include "engine/physics/Cylinder_Collider.h"
#include "engine/physics/Mesh_Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/Procedural_Mesh.h"

#include <glm/gtc/quaternion.hpp>

using namespace Engine;

namespace {
// Bits 0, 1 and 2 of i choose the signs of x, y and z. With size 2, i = 5 (binary 101) gives (1,
// -1, 1).
std::vector<glm::vec3> Cube_Corners(float size) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back(0.5f * size *
                          glm::vec3(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f));
    return corners;
}

// Compared member by member without tolerance, because the same seed has to give the same floats.
struct Pose {
    glm::vec3 Position;
    glm::quat Rotation;
    friend bool operator==(const Pose&, const Pose&) = default;
};

// Sprinkles of mixed shapes rain onto a cake at random spots; returns every pose after the given frames.
std::vector<Pose> Run_Sprinkles(std::uint64_t seed, int frames) {
    Runtime runtime{Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f, .Seed = seed}};
    Install_Physics(runtime);
    Scene& scene = runtime.Get_Scenes().Create_Scene("Cake");
    Scene_Object* cake = scene.Create_Object("Cake");
    auto* cylinder = cake->Add_Component<Cylinder_Collider>();
    // Centred at 0.5 with height 1, the cake spans 0 to 1. Spots reach at most 1.4 from its axis,
    // inside the radius of 1.6.
    cylinder->Radius = 1.6f;
    cylinder->Height = 1.0f;
    cake->Get_Node().Set_Local_Position({0.0f, 0.5f, 0.0f});
    std::vector<Scene_Object*> items;
    Random& random = runtime.Get_Random();
    for (int i = 0; i < 30; ++i) {
        Scene_Object* item = scene.Create_Object("Sprinkle");
        // The draws per item keep a fixed order: spot, height, rotation. Reordering them changes
        // what a seed produces, and with it the counts expected below.
        const glm::vec2 spot = random.Inside_Unit_Circle() * 1.4f;
        item->Get_Node().Set_Local_Position({spot.x, random.Range(2.4f, 2.8f), spot.y});
        item->Get_Node().Set_Local_Rotation(random.Rotation_Uniform());
        if (i % 2 == 0) {
            auto* capsule = item->Add_Component<Capsule_Collider>();
            capsule->Radius = 0.04f;
            capsule->Height = 0.25f;
        } else {
            item->Add_Component<Box_Collider>()->Size = {0.1f, 0.05f, 0.15f};
        }
        item->Add_Component<Rigid_Body>()->Mass = 0.01f;
        items.push_back(item);
    }
    // At 60 frames per second, 150 frames are 2.5 s. The longest drop, 2.8 to 1.0, takes about 0.6
    // s, which leaves time to settle.
    runtime.Run_Frames(frames);
    std::vector<Pose> poses;
    for (Scene_Object* item : items)
        poses.push_back({item->Get_Node().Get_World_Position(), item->Get_Node().Get_World_Rotation()});
    return poses;
}
} // namespace

TEST(Physics_Determinism, Two_Runs_With_The_Same_Seed_Give_Identical_Poses) {
    const std::vector<Pose> first = Run_Sprinkles(7, 150);
    const std::vector<Pose> second = Run_Sprinkles(7, 150);
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], second[i]) << "item " << i;
    // And the run is not trivially still: everything came down, most of it onto the cake (top at 1.0).
    int on_cake = 0;
    // Spawn heights start at 2.4, so anything below 1.3 has fallen. There is no ground in this
    // scene: an item that slips off the cake keeps falling and is not counted.
    for (const Pose& pose : first) {
        EXPECT_LT(pose.Position.y, 1.3f);
        on_cake += pose.Position.y > 0.95f ? 1 : 0;
    }
    EXPECT_GE(on_cake, 20);
    // Another seed has to change the outcome, or the equality above would also hold for a runtime
    // that ignores its seed.
    EXPECT_NE(Run_Sprinkles(8, 150), first);
}

TEST_F(Physics_Fixture, Component_Types_Are_Registered_With_Their_Content_Fields) {
    for (const char* name : {"Rigid_Body", "Box_Collider", "Sphere_Collider", "Capsule_Collider",
                             "Cylinder_Collider", "Mesh_Collider"})
        EXPECT_NE(Runtime.Get_Types().Find(name), nullptr) << name;
    EXPECT_EQ(&Install_Physics(Runtime), &World); // installing again changes nothing

    const Component_Type& body_type = *Runtime.Get_Types().Find("Rigid_Body");
    Scene_Object* object = Scene.Create_Object("Item");
    // The object is inactive and this test runs no frames, so several colliders can share it while
    // only their field values are looked at.
    object->Set_Active(false);
    auto* body = static_cast<Rigid_Body*>(object->Attach(body_type.Create()));
    EXPECT_EQ(
        Apply_Fields(
            body_type, *body,
            R"({"Mass": 2.5, "Is_Kinematic": true, "Use_Gravity": false, "Drag": 0.5, "Angular_Drag": 1})"),
        "");
    EXPECT_EQ(body->Mass, 2.5f);
    EXPECT_TRUE(body->Is_Kinematic);
    EXPECT_FALSE(body->Use_Gravity);
    EXPECT_EQ(body->Drag, 0.5f);
    // The part before the colon comes from Apply_Fields, the rest from the field's own Read.
    EXPECT_EQ(Apply_Fields(body_type, *body, R"({"Mass": "heavy"})"), "Mass: expected a number");

    const Component_Type& capsule_type = *Runtime.Get_Types().Find("Capsule_Collider");
    auto* capsule = static_cast<Capsule_Collider*>(object->Attach(capsule_type.Create()));
    EXPECT_EQ(
        Apply_Fields(
            capsule_type, *capsule,
            R"({"Radius": 0.1, "Height": 0.6, "Axis": "Z", "Center": [0, 0.2, 0], "Friction": 0.3, "Bounciness": 0.4})"),
        "");
    EXPECT_EQ(capsule->Axis, e_Axis::Z);
    EXPECT_EQ(capsule->Center, glm::vec3(0.0f, 0.2f, 0.0f));
    EXPECT_EQ(capsule->Bounciness, 0.4f);
    EXPECT_EQ(Apply_Fields(capsule_type, *capsule, R"({"Axis": "W"})"), "Axis: expected one of: X Y Z");

    const Component_Type& mesh_type = *Runtime.Get_Types().Find("Mesh_Collider");
    auto* mesh = static_cast<Mesh_Collider*>(object->Attach(mesh_type.Create()));
    // Four points that do not lie in one plane are the fewest that enclose a volume.
    EXPECT_EQ(Apply_Fields(mesh_type, *mesh, R"({"Points": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]]})"),
              "");
    EXPECT_EQ(mesh->Get_Points().size(), 4u);
    const Component_Type& box_type = *Runtime.Get_Types().Find("Box_Collider");
    auto* box = static_cast<Box_Collider*>(object->Attach(box_type.Create()));
    EXPECT_EQ(Apply_Fields(box_type, *box, R"({"Size": [1, 2, 3]})"), "");
    EXPECT_EQ(box->Size, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(Physics_Fixture, Bad_Shapes_Take_No_Part_And_Cause_No_Harm) {
    Make_Ground(0.0f);
    Scene_Object* empty_hull = Scene.Create_Object("Empty_Hull");
    empty_hull->Get_Node().Set_Local_Position({0.0f, 1.0f, 0.0f});
    // Neither points nor a mesh are given, so there is nothing to build a hull from.
    empty_hull->Add_Component<Mesh_Collider>();
    empty_hull->Add_Component<Rigid_Body>();
    Scene_Object* flat_box = Make_Ground(2.0f, "Flat");
    // The slab is flattened to zero thickness before the first frame, so it is never simulated
    // with its full size.
    flat_box->Get_Component<Box_Collider>()->Size = {1.0f, 0.0f, 1.0f};
    Runtime.Run_Frames(60);
    // A body without a usable shape still falls (through everything); nothing crashes.
    EXPECT_LT(Height(empty_hull), 0.0f);
    EXPECT_EQ(World.Get_Object_Count(), 3u);
}

TEST_F(Physics_Fixture, A_Mesh_Collider_Takes_The_Hull_Of_A_Mesh_Asset_And_Follows_Its_Changes) {
    Make_Ground(0.0f);
    // A cylinder 0.5 tall rests with its origin at 0.25. The cube points set below would give 1.0,
    // so the resting height tells which source was used.
    std::shared_ptr<Mesh> mesh = Procedural_Mesh::Cylinder(0.3f, 0.5f, 16);
    Scene_Object* item = Scene.Create_Object("Item");
    item->Get_Node().Set_Local_Position({0.0f, 1.0f, 0.0f});
    auto* collider = item->Add_Component<Mesh_Collider>();
    collider->Set_Points(Cube_Corners(2.0f)); // the mesh wins over points
    collider->Set_Mesh(mesh);
    item->Add_Component<Rigid_Body>();
    Runtime.Run_For(2.0);
    EXPECT_NEAR(Height(item), 0.25f, 0.01f);

    const std::shared_ptr<Mesh> box = Procedural_Mesh::Box(glm::vec3(1.0f));
    mesh->Set(box->Get_Vertices(), box->Get_Indices()); // the asset changes in place
    // Back up to 1.0 first: the new box reaches 0.5 below its origin and would start inside the
    // ground at the old height of 0.25.
    item->Get_Node().Set_Local_Position({0.0f, 1.0f, 0.0f});
    Runtime.Run_For(2.0);
    EXPECT_NEAR(Height(item), 0.5f, 0.01f);
}
