#include "game/steps/Drop_Small_Items.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/services/Audio_Control.h"
#include "game/steps/Object_Content_Check.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/UI_Control.h"

#include <string>

namespace Frosting {
namespace {

Game_Screen* Hud() {
    UI_Control* ui = Tazu::UI_Control.Get();
    return ui ? ui->Game_Screen.Get() : nullptr;
}

} // namespace

void Drop_Small_Items::Declare_Fields(Engine::Field_Table<Drop_Small_Items>& table) {
    table.Add("Drop_Object_List", &Drop_Small_Items::Drop_Object_List)
        .Add("Drop_Count", &Drop_Small_Items::Drop_Count)
        .Add("Randomize_Rotation", &Drop_Small_Items::Randomize_Rotation)
        .Add("Drop_Radius", &Drop_Small_Items::Drop_Radius);
}

void Drop_Small_Items::Check_Content(Level_Check& check) const {
    Level_Section::Check_Content(check);
    Object_Content_Check::Check(*this, check);
}

void Drop_Small_Items::Start_Section() {
    Dropped = false;
    Init_Objects();
    Show_UI();
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Enable_Input();
}

// Everything is made now, hidden, so that the tap only activates objects that already exist. The random
// draws per item are, in order: template, spot in the disc, height, rotation.
void Drop_Small_Items::Init_Objects() {
    Objects.clear();
    if (Drop_Count <= 0) return;
    if (Drop_Object_List.empty()) {
        // Content fault: picking from an empty list has no answer. No items; the step still completes.
        Engine::Log_Error("Drop_Small_Items \"" + Get_Object().Get_Path() +
                          "\": field \"Drop_Object_List\": no template to make " +
                          std::to_string(Drop_Count) + " items from");
        return;
    }
    Engine::Random& random = Get_Runtime().Get_Random();
    const int template_count = static_cast<int>(Drop_Object_List.size());
    Objects.reserve(static_cast<std::size_t>(Drop_Count));
    for (std::int32_t i = 0; i < Drop_Count; ++i) {
        const std::shared_ptr<Engine::Template>& made_from =
            Drop_Object_List[static_cast<std::size_t>(random.Range_Int(0, template_count))];
        Engine::Scene_Object* item = made_from ? made_from->Instantiate(Get_Object()) : nullptr;
        const glm::vec2 spot = random.Inside_Unit_Circle() * Drop_Radius;
        const float height = random.Range(Drop_Height - Height_Spread, Drop_Height + Height_Spread);
        const glm::quat rotation = Randomize_Rotation ? random.Rotation_Uniform() : glm::quat();
        if (!item) continue; // a null entry (content fault already reported by the loader) makes nothing
        item->Get_Node().Set_Local_Position({spot.x, height, spot.y});
        if (Randomize_Rotation) item->Get_Node().Set_Local_Rotation(rotation);
        item->Set_Active(false);
        Objects.emplace_back(item);
    }
}

void Drop_Small_Items::Show_UI() {
    // The callback holds the step by reference: a press after the step is gone does nothing.
    if (Game_Screen* hud = Hud())
        hud->Show_Sprinkle_Button([self = Engine::Ref<Drop_Small_Items>(this)] {
            if (Drop_Small_Items* step = self.Get()) step->Drop_Objects();
        });
}

void Drop_Small_Items::Drop_Objects() {
    if (!Is_Started() || Dropped) return;
    Dropped = true;
    for (const Engine::Ref<Engine::Scene_Object>& item : Objects)
        if (Engine::Scene_Object* object = item.Get()) object->Set_Active(true);
    Complete_Section();
    if (Audio_Control* audio = Tazu::Audio_Control.Get()) {
        audio->Play_Sprinkle();
        audio->Play_Haptic_Medium();
    }
}

void Drop_Small_Items::Complete_Section() {
    if (Input_Control* input = Tazu::Input_Control.Get()) input->Disable_Input();
    co_Delay_Show_Final_View = Start_Routine(Delay_Show_Final_View());
}

Engine::Routine Drop_Small_Items::Delay_Show_Final_View() {
    co_await Engine::Wait_Seconds{Final_View_Delay};
    End_Section();
}

void Drop_Small_Items::End_Section() {
    if (Game_Screen* hud = Hud()) hud->Hide_Sprinkle_Button();
    Level_Section::End_Section();
}

} // namespace Frosting
