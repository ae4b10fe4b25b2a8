/*
 * Sets up rendering tests that build a small scene, run a frame and check the resulting pixels.
 * SetUp must succeed first, because the helpers go through the Scene pointer it fills. A test then
 * makes a target, points a camera at it, adds sprites, meshes or a light, and passes the same
 * target to Frame_And_Read. The helpers return raw pointers to the components they add, so a test
 * can adjust these before or between frames.
 */
#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/render/Procedural_Mesh.h"
#include "engine/render/Render_Target.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprite_Renderer.h"
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <memory>

// A headless runtime with the renderer and one live scene; helpers that build orthographic cameras
// looking down -z at the x-y plane, and sprites on it.
struct Render_Fixture : ::testing::Test {
    // Declared first and so destroyed last: Lit_Material drops its reference while the runtime
    // still exists.
    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = 1.0f / 60.0f}};
    Engine::Renderer* Renderer = nullptr;
    Engine::Scene* Scene = nullptr;

    // A failed ASSERT returns from here at once and GoogleTest then skips the test body, so the
    // helpers use Renderer and Scene without null checks.
    void SetUp() override {
        ASSERT_NE(Engine::Install_Platform(Run, Engine::Window_Options{.Headless = true}), nullptr);
        Renderer = Engine::Install_Renderer(Run);
        ASSERT_NE(Renderer, nullptr);
        Scene = &Run.Get_Scenes().Create_Scene("Test");
    }

    static std::shared_ptr<Engine::Render_Target> Target(int width, int height) {
        return std::make_shared<Engine::Render_Target>(width, height);
    }

    // Half the view's height in world units: 2 shows y from -2 to 2, and on an 8x4 target x from
    // -4 to 4, one unit per texel. The target is taken by value, so a caller that passes a copy
    // keeps its own share to read back later.
    Engine::Camera* Ortho_Camera(std::shared_ptr<Engine::Render_Target> target, float half_height = 2.0f,
                                 std::uint32_t mask = 0xffffffffu) {
        Engine::Scene_Object* object = Scene->Create_Object("Camera");
        object->Get_Node().Set_Local_Position({0.0f, 0.0f, 10.0f});
        auto* camera = object->Add_Component<Engine::Camera>();
        camera->Projection = Engine::e_Projection::Orthographic;
        camera->Orthographic_Half_Height = half_height;
        // From z 10, clip distances 1 and 20 keep what lies between z 9 and z -10.
        camera->Near_Clip = 1.0f;
        camera->Far_Clip = 20.0f;
        camera->Target = std::move(target);
        camera->Culling_Mask = mask;
        return camera;
    }

    // An orthographic camera over the x-z plane, looking down -y from 10 units up.
    Engine::Camera* Top_Down_Camera(std::shared_ptr<Engine::Render_Target> target, float half_height = 2.0f) {
        Engine::Camera* camera = Ortho_Camera(std::move(target), half_height);
        camera->Get_Node().Set_Local_Position({0.0f, 10.0f, 0.0f});
        // Turning -90 degrees about x swings the view from -z to -y, which leaves -z at the top of
        // the picture.
        camera->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        return camera;
    }

    // The scene's light, turned by euler degrees, casting full-strength shadows.
    Engine::Light* Add_Sun(glm::vec3 euler) {
        Engine::Scene_Object* object = Scene->Create_Object("Sun");
        object->Get_Node().Set_Local_Euler(euler);
        auto* light = object->Add_Component<Engine::Light>();
        light->Shadow_Strength = 1.0f;
        return light;
    }

    // A mesh with the built-in lit shader (one material shared by all of them) at position.
    Engine::Mesh_Renderer* Lit_Mesh(std::shared_ptr<Engine::Mesh> mesh, glm::vec3 position) {
        // Made on the first call and then reused, so changing this material alters every mesh from
        // this helper in the same test.
        if (!Lit_Material)
            Lit_Material = std::make_shared<Engine::Material>(Engine::Find_Builtin_Shader("Lit"));
        Engine::Scene_Object* object = Scene->Create_Object("Shape");
        object->Get_Node().Set_Local_Position(position);
        auto* renderer = object->Add_Component<Engine::Mesh_Renderer>();
        renderer->Set_Mesh(std::move(mesh));
        renderer->Set_Material(0, Lit_Material);
        return renderer;
    }
    std::shared_ptr<Engine::Material> Lit_Material;

    // The size is the full edge length, not half: a square of size 2 placed at x -1 covers x -2 to
    // 0.
    static std::shared_ptr<Engine::Sprite> Shape(Engine::e_Sprite_Shape shape, float size = 1.0f,
                                                 int resolution = 64) {
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->Shape = shape;
        sprite->Size = {size, size};
        sprite->Resolution = resolution;
        return sprite;
    }

    Engine::Sprite_Renderer* Sprite_At(std::shared_ptr<Engine::Sprite> sprite, glm::vec2 position,
                                       Engine::Color color = Engine::Color(1.0f), int layer = 0) {
        Engine::Scene_Object* object = Scene->Create_Object("Sprite");
        object->Set_Layer(layer);
        // Sprites start on z 0; to test depth, move the returned renderer's node afterwards.
        object->Get_Node().Set_Local_Position({position, 0.0f});
        auto* renderer = object->Add_Component<Engine::Sprite_Renderer>();
        renderer->Set_Sprite(std::move(sprite));
        renderer->Set_Color(color);
        return renderer;
    }

    // Each call advances the runtime by one frame, so a second call shows the effect of changes
    // made since the first. In the image, y 0 is the bottom row.
    Engine::Cpu_Image Frame_And_Read(const Engine::Render_Target& target) {
        Run.Run_Frame();
        return Renderer->Read_Back(target);
    }
};
