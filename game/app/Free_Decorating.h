#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/base/Callback.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace Frosting {

class Drag_Drop_Item;
class Drop_Small_Items;
class Level_Section;
class Player_Control;
class Regular_Paint;

// The free decorating scene's controller, beside the Level_Control on its root: the scene's steps used
// as tools with no goal and in no order. The painting tools are Regular_Paint steps whose goal cannot be
// passed (Completed_Ratio 1: coverage never exceeds the whole layer), so nothing completes; the player
// changes between them, picks the colour their drops take, turns the plate or holds it still, and flings
// all the paint with a spin or a tilt. Sprinkle and topping steps are used once each, in their order;
// each hands the touch back to the chosen tool when it completes. The first tool must be the scene's
// first painting step: starting it clears what earlier cakes left in the paint layers.
class Free_Decorating : public Engine::Component {
public:
    std::vector<Engine::Ref<Frosting::Regular_Paint>> Tools; // in the screen's tool order
    std::vector<Engine::Ref<Frosting::Drop_Small_Items>> Sprinkles;
    std::vector<Engine::Ref<Frosting::Drag_Drop_Item>> Toppings;
    float Turn_Rate = 60.0f;              // degrees per second while the plate turns
    glm::vec2 Tilt_Direction{1.0f, 0.0f}; // the tilt's run, in the plate's frame (as the plate tilts)
    Engine::Color Start_Color{1.0f, 0.7f, 0.8f, 1.0f};

    static void Declare_Fields(Engine::Field_Table<Free_Decorating>& table);

    // The first tool chosen, the start colour and a turning plate. False when the scene has no tool.
    bool Begin(Frosting::Player_Control& player);
    // The touch goes to tool index (started the first time), painting in the chosen colour.
    bool Choose_Tool(int index);
    void Choose_Color(const Engine::Color& color);
    void Set_Turning(bool turning);
    // The plate spins (paint flies outward) or tilts (paint runs along Tilt_Direction); the plate is
    // held still from then on.
    void Spin();
    void Tilt();
    // The next sprinkle step drops its items; false when every one has been used.
    bool Drop_Sprinkles();
    // The next topping waits to be carried onto the cake by the touch; false when none is left. A
    // topping set aside for another tool while it waited is the one that comes back.
    bool Place_Topping();

    // Hides the chosen tool and its cursor while it has the touch, and shows them again (photos).
    void Set_Tool_Out_Of_View(bool out);

    // Called whenever the touch goes from the chosen tool to a sprinkle or topping step or back, so the
    // screen can mark the tool in hand (none while an object step has the touch).
    Frosting::Callback Touch_Changed;
    // The chosen tool has the touch (no sprinkle or topping step holds it).
    bool Is_Tool_In_Hand() const;

    int Get_Tool_Index() const { return Tool_Index; }
    const Engine::Color& Get_Color() const { return Color; }
    bool Is_Turning() const { return Turning; }
    Frosting::Regular_Paint* Get_Tool() const;

private:
    void Apply_Rate();
    void Hide_Tool();
    void Set_Aside_Waiting_Topping();
    void Back_To_Tool(const Level_Section* finished);
    void Hand_Touch_To(Level_Section& step);

    Engine::Ref<Frosting::Player_Control> Player;
    int Tool_Index = -1;
    Engine::Color Color{1.0f};
    bool Turning = true;
    std::size_t Sprinkles_Used = 0;
    std::size_t Toppings_Used = 0;
};

} // namespace Frosting
