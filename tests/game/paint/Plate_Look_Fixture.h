#pragma once
// The cake top seen from straight above on the real offscreen context, with paint layers filled
// directly (not through a step) and shown on the plate's material.
#include "Paint_Fixture.h"

#include "engine/render/Light.h"
#include "game/paint/Paint_Layer.h"

#include <algorithm>
#include <cmath>

namespace Frosting_Test {

using Engine::e_Sprite_Shape;

struct Plate_Look : Paint_Fixture {
    static constexpr int Size = 240;           // pixels of the picture from above
    static constexpr float Half_Extent = 3.0f; // it shows x and z from -3 to +3: the whole dish
    static constexpr int First_Fill_Layer = 20;

    std::shared_ptr<Engine::Render_Target> Look = std::make_shared<Engine::Render_Target>(Size, Size);
    Engine::Scene_Object* Plate_Object() { return &Plate->Get_Object(); }

    // A camera straight above the plate: picture columns run along +x, rows (from the bottom) along +z,
    // as the paint layers' columns and rows do. One warm light from the upper left, no shadows.
    void Add_Look_Camera() {
        // The plate's material is found through the level's player, as in the game.
        Player->Plate_Control = Plate;
        Frosting::Tazu::Link_Player_Control(Engine::Ref<Frosting::Player_Control>(Player));
        Engine::Scene_Object* object = Level->Create_Object("Look_Camera");
        object->Get_Node().Set_Local_Position({0.0f, 12.0f, 0.0f});
        object->Get_Node().Set_Local_Euler({-90.0f, 0.0f, 0.0f});
        auto* camera = object->Add_Component<Engine::Camera>();
        camera->Projection = Engine::e_Projection::Orthographic;
        camera->Orthographic_Half_Height = Half_Extent;
        camera->Near_Clip = 1.0f;
        camera->Far_Clip = 30.0f;
        camera->Target = Look;
        camera->Culling_Mask = 1u; // the plate's render layer, never a paint layer
        Engine::Scene_Object* light_object = Level->Create_Object("Light");
        light_object->Get_Node().Set_Local_Euler({-55.0f, -35.0f, 0.0f});
        light_object->Add_Component<Engine::Light>()->Shadow_Strength = 0.0f;
    }

    // Draws shapes straight into paint layer k (not through a step): a camera of its own sees the
    // canvas square and renders the shapes on a render layer no other camera sees.
    Engine::Scene_Object* Fill_Layer(int k) {
        return Fill_Target(k, Settings->Paint_Layers[static_cast<std::size_t>(k)]);
    }
    Engine::Scene_Object* Fill_Target(int k, std::shared_ptr<Engine::Render_Target> target) {
        const int layer = First_Fill_Layer + k;
        Engine::Scene_Object* object = Level->Create_Object("Fill_Camera");
        object->Get_Node().Set_Local_Position({0.0f, 0.0f, 50.0f + static_cast<float>(k)});
        auto* camera = object->Add_Component<Engine::Camera>();
        camera->Projection = Engine::e_Projection::Orthographic;
        camera->Orthographic_Half_Height = Frosting::Paint_Layer::Canvas_Scene_Size * 0.5f;
        camera->Near_Clip = 0.5f;
        camera->Far_Clip = 2.0f;
        camera->Target = std::move(target);
        camera->Culling_Mask = 1u << layer;
        Engine::Scene_Object* group = Level->Create_Object("Fill_Group");
        group->Get_Node().Set_Local_Position({0.0f, 0.0f, 49.0f + static_cast<float>(k)});
        group->Set_Layer(layer);
        return group;
    }

    void Show_Layer(int k, Engine::Color tint, float look = 0.0f, float drop_colors = 0.0f) {
        const auto material = Settings->Plate_Paint_Regular;
        material->Set_Color(Frosting::Paint_Layer::Layer_Color_Property(k), tint);
        material->Set_Float(Frosting::Paint_Layer::Layer_Look_Property(k), look);
        material->Set_Float(Frosting::Paint_Layer::Layer_Drop_Colors_Property(k), drop_colors);
    }

    // The pixel over plate point (x, z).
    static Engine::Color At(const Engine::Cpu_Image& image, float x, float z) {
        const auto pixel = [](float v) {
            return std::clamp(static_cast<int>((v / Half_Extent * 0.5f + 0.5f) * static_cast<float>(Size)), 0,
                              Size - 1);
        };
        return image.Get_Color(pixel(x), pixel(z));
    }
    static float Distance(const Engine::Color& a, const Engine::Color& b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    Engine::Cpu_Image Shot() {
        Frames(2);
        return Read(Look);
    }
};

} // namespace Frosting_Test
