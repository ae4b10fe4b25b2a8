#include "game/paint/Directional_Swipe_Effect.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Settings.h"
#include "game/base/Tazu.h"
#include "game/paint/Paint_Layer_Reset.h"
#include "game/play/Plate_Control.h"
#include "game/play/Player_Control.h"
#include "game/ui/Game_Screen.h"

#include <glm/geometric.hpp>

namespace Frosting {

void Directional_Swipe_Effect::Declare_Fields(Engine::Field_Table<Directional_Swipe_Effect>& table) {
    Declare_Swipe_Fields(table);
    table.Add("Auto_Apply", &Directional_Swipe_Effect::Auto_Apply)
        .Add("Effect_Direction", &Directional_Swipe_Effect::Effect_Direction);
}

void Directional_Swipe_Effect::Start_Section() {
    if (Auto_Apply)
        Start_Auto_Apply();
    else
        Swipe_Effect::Start_Section();
}

void Directional_Swipe_Effect::Start_Auto_Apply() {
    // Mend: as the level's first painting step nothing else would put a paint material on the plate or
    // clear what earlier levels left in the layers, and the smear would not show; Paint_Effect's start
    // does both for the other steps.
    const bool first = Paint_Layer_Reset::Is_First_Painting_Step(*this);
    Settings* settings = Tazu::Settings.Get();
    if (first && settings)
        if (Player_Control* player = Tazu::Player_Control.Get())
            if (Plate_Control* plate = player->Plate_Control.Get())
                plate->Set_Plate_Material(Colorful ? settings->Plate_Paint_Colorful
                                                   : settings->Plate_Paint_Regular);
    Set_Paint_Camera();
    if (first && settings)
        if (Engine::Camera* camera = Get_Paint_Camera()) Paint_Layer_Reset::Reset(*settings, *camera);
    Setup_Paint_Layers();
    Flow_Button_Clicked();
}

void Directional_Swipe_Effect::Show_Effect_Button() {
    if (Game_Screen* screen = Get_Game_Screen())
        screen->Show_Flow_Button(Step_Callback(
            [](Swipe_Effect& step) { static_cast<Directional_Swipe_Effect&>(step).Flow_Button_Clicked(); }));
}

void Directional_Swipe_Effect::Hide_Effect_Button() {
    if (Game_Screen* screen = Get_Game_Screen()) screen->Hide_Flow_Button();
}

void Directional_Swipe_Effect::Flow_Button_Clicked() {
    if (!Begin_Effect()) return;
    if (Player_Control* player = Tazu::Player_Control.Get())
        if (Plate_Control* plate = player->Plate_Control.Get())
            plate->Rotate_Plate_Directional(Effect_Direction);
    Run_Effect_Timeline(Apply_Delay, Final_View_Delay);
}

// Every merged drop streaks along the same direction, each over a length factor of its own drawn once:
// copy i lies i x Brush_Step x its factor further along.
Engine::Routine Directional_Swipe_Effect::Apply_Swipe_Effect() {
    const std::vector<Engine::Ref<Engine::Scene_Object>> brushes = Get_Brushes();
    const glm::vec2 effect_dir =
        Effect_Direction == glm::vec2(0.0f) ? glm::vec2(0.0f) : glm::normalize(Effect_Direction);
    const int copy_count = Get_Copy_Count();
    Engine::Random& random = Get_Runtime().Get_Random();
    Length_Factors.clear();
    for (std::size_t k = 0; k < brushes.size(); ++k)
        Length_Factors.push_back(random.Range(Min_Length_Factor, Max_Length_Factor));
    const std::vector<float> length_rand = Length_Factors;
    for (int i = 0; i < copy_count; ++i) {
        const float f = Scale_Curve.Evaluate(static_cast<float>(i) / static_cast<float>(copy_count));
        for (std::size_t k = 0; k < brushes.size(); ++k) {
            const Engine::Scene_Object* drop = brushes[k].Get();
            if (!drop) continue;
            const glm::vec2 p(drop->Get_Node().Get_Local_Position());
            Lay_Copy(*drop, p + effect_dir * static_cast<float>(i) * Brush_Step * length_rand[k], f);
        }
        if (i % Copies_Per_Frame == 0) co_await Engine::Wait_Seconds{0.0};
    }
}

} // namespace Frosting
