/*
 * Gives each physics test its own runtime, world and scene, with helpers that build a ground slab
 * or a ball and read a body or a height back. Tests place objects, run frames or seconds on the
 * runtime and then check the results.
 */
#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/physics/Box_Collider.h"
#include "engine/physics/Physics_World.h"
#include "engine/physics/Rigid_Body.h"
#include "engine/physics/Sphere_Collider.h"

#include <gtest/gtest.h>

// A runtime whose frame is one physics step of 1/60 s, with physics installed and one live scene.
struct Physics_Fixture : ::testing::Test {
    static constexpr float Step = 1.0f / 60.0f;
    // Must stay declared before World and Scene, which are references initialised from it.
    Engine::Runtime Runtime{Engine::Runtime_Options{.Fixed_Frame_Time = Step, .Physics_Step = Step}};
    Engine::Physics_World& World = Engine::Install_Physics(Runtime);
    Engine::Scene& Scene = Runtime.Get_Scenes().Create_Scene("Test");

    // A static slab whose top face is at the given height.
    Engine::Scene_Object* Make_Ground(float top = 0.0f, const char* name = "Ground") {
        Engine::Scene_Object* ground = Scene.Create_Object(name);
        // The slab is 1 thick, so its centre lies 0.5 below the top: a top of 2 puts the node at
        // 1.5.
        ground->Get_Node().Set_Local_Position({0.0f, top - 0.5f, 0.0f});
        ground->Add_Component<Engine::Box_Collider>()->Size = {20.0f, 1.0f, 20.0f};
        return ground;
    }
    Engine::Scene_Object* Make_Ball(const glm::vec3& position, float radius = 0.5f,
                                    const char* name = "Ball") {
        Engine::Scene_Object* ball = Scene.Create_Object(name);
        ball->Get_Node().Set_Local_Position(position);
        ball->Add_Component<Engine::Sphere_Collider>()->Radius = radius;
        ball->Add_Component<Engine::Rigid_Body>();
        return ball;
    }
    // The object must have a Rigid_Body, since the result is dereferenced unchecked.
    static Engine::Rigid_Body& Body(Engine::Scene_Object* object) {
        return *object->Get_Component<Engine::Rigid_Body>();
    }
    static float Height(Engine::Scene_Object* object) { return object->Get_Node().Get_World_Position().y; }
};
