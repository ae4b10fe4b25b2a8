#pragma once
#include "engine/core/Asset.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"
#include "game/play/Level_Section.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Frosting {

// The sprinkles step: a handful of small items made hidden above the cake when the step starts, all
// revealed in one frame by the HUD's sprinkle button, after which their own rigid bodies carry them down
// onto the cake. The step completes one second after the tap; the items stay where physics leaves them.
// Touches on the play area are taken and ignored.
class Drop_Small_Items : public Level_Section {
public:
    static constexpr float Drop_Height = 2.6f;      // mean height of the items above the step's origin
    static constexpr float Height_Spread = 0.2f;    // the items' heights lie within this of Drop_Height
    static constexpr double Final_View_Delay = 1.0; // seconds from the tap to the step's completion

    std::vector<std::shared_ptr<Engine::Template>> Drop_Object_List;
    std::int32_t Drop_Count = 20;
    bool Randomize_Rotation = true;
    std::vector<Engine::Ref<Engine::Scene_Object>> Objects; // in creation order
    float Drop_Radius = 1.6f;

    static void Declare_Fields(Engine::Field_Table<Drop_Small_Items>& table);

    using Level_Section::Start_Section;

    void On_Pointer_Down(glm::vec2) override {}
    void On_Drag(glm::vec2) override {}
    void On_Pointer_Up(glm::vec2) override {}
    void Check_Content(Level_Check& check) const override;

    // The sprinkle button's action: every item shown at once, completion in one second, the sprinkle
    // sound and a medium pulse. Only the first call after the start does anything, so a second press
    // cannot end the step twice.
    void Drop_Objects();
    bool Is_Dropped() const { return Dropped; }

protected:
    void Start_Section() override;
    // Hides the sprinkle button (it may still show when the step is ended from elsewhere), then reports.
    void End_Section() override;

private:
    void Init_Objects();
    void Show_UI();
    void Complete_Section();
    Engine::Routine Delay_Show_Final_View();

    bool Dropped = false;
    Engine::Routine_Handle co_Delay_Show_Final_View;
};

} // namespace Frosting
