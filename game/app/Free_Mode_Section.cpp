/*
 * Runs the free decorating mode from loading its scene to going back home. Start_Section starts a
 * routine that asks Game_Control for the scene, which answers through On_Ready or On_Unplayable;
 * On_Ready sets up the Free_Decorating of that scene and shows the buttons, whose clicks
 * Button_Clicked passes on to it. Input is off while a scene loads, so each way out of loading has
 * to turn it on again. End_Section undoes what the mode set up and is shared by leaving and by
 * failing.
 */
#include "game/app/Free_Mode_Section.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/app/Free_Decorating.h"
#include "game/app/Game_Control.h"
#include "game/app/Section_Control.h"
#include "game/base/Tazu.h"
#include "game/play/Input_Control.h"
#include "game/play/Level_Control.h"
#include "game/play/Player_Control.h"
#include "game/services/Analytics_Control.h"
#include "game/ui/Camera_Control.h"
#include "game/ui/Free_Mode_Screen.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Loading_Screen.h"
#include "game/ui/Message_Toast.h"
#include "game/ui/Photo_Booth.h"
#include "game/ui/Progress_Bar.h"
#include "game/ui/Tutorial_Elements.h"
#include "game/ui/UI_Control.h"

namespace Frosting {

void Free_Mode_Section::Declare_Fields(Engine::Field_Table<Free_Mode_Section>& table) {
    table.Add("Free_Scene", &Free_Mode_Section::Free_Scene)
        .Add_Required("Free_Mode_Screen", &Free_Mode_Section::Free_Mode_Screen);
}

void Free_Mode_Section::Start_Section() {
    Active = true;
    // Level reports stay off for the whole mode, across cleared cakes too, until End_Section turns
    // them on again.
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get()) analytics->Set_Level_Reports(false);
    co_Load_Sequence = Start_Routine(Load_Sequence());
}

Engine::Routine Free_Mode_Section::Load_Sequence() {
    // Input goes off before the wait, so no press arrives between the fade and the load. On_Ready
    // or On_Unplayable turns it back on.
    Tazu::Input_Control->Disable_Input();
    co_await Engine::Wait_Seconds{Tazu::UI_Control->Loading_Screen->Fade_Duration};
    Tazu::Game_Control->Start_Free_Scene(
        Free_Scene, [this] { On_Ready(); }, [this] { On_Unplayable(); });
}

Free_Decorating* Free_Mode_Section::Get_Decorating() const {
    // Looked up on each use and not kept, because clearing the cake replaces the scene and its
    // Free_Decorating with it. Null when no level is linked or the current one is not a free
    // scene.
    const Level_Control* level = Tazu::Game_Control ? Tazu::Game_Control->Level_Control.Get() : nullptr;
    return level && Tazu::Game_Control->Is_Free_Scene() ? level->Get_Object().Get_Component<Free_Decorating>()
                                                        : nullptr;
}

// Runs after the first load and again after each Clear_Cake. The Free_Decorating is a new one each
// time, so the callback and all the marks have to be set again.
void Free_Mode_Section::On_Ready() {
    Free_Decorating* decorating = Get_Decorating();
    Player_Control* player = Tazu::Game_Control->Player_Control.Get();
    // Begin is not just a test: it starts the first tool. It stands last so that it runs only when
    // both pointers are set.
    if (!decorating || !player || !decorating->Begin(*player)) {
        Engine::Log_Error("free decorating scene \"" + Free_Scene +
                          "\": needs a Free_Decorating with at least one tool beside its Level_Control");
        On_Unplayable();
        return;
    }
    Tazu::Camera_Control->Set_Free_Camera();
    Free_Mode_Screen->Show([this](const Free_Mode_Button& button) { Button_Clicked(button); });
    // Set after Begin, whose own Touch_Changed call therefore does not reach the screen; the first
    // mark is made by hand on the next line.
    decorating->Touch_Changed = [this] { Mark_Tool_In_Hand(); };
    Mark_Tool_In_Hand();
    Free_Mode_Screen->Mark_Chosen_Color(decorating->Get_Color());
    Free_Mode_Screen->Mark_Turning(decorating->Is_Turning());
    Tazu::Input_Control->Enable_Input();
    Tazu::Game_Control->Play_Level();
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get()) analytics->Send_Free_Mode_Started();
}

void Free_Mode_Section::On_Unplayable() {
    // Comes first so that the failed scene is abandoned before the home section starts.
    // End_Section leaves input alone, which is why it is enabled here, as in Leave_To_Home.
    End_Section();
    if (Message_Toast* toast = Tazu::UI_Control->Message_Toast.Get())
        toast->Show_Message("Sorry, the free cake could not be made.");
    Tazu::Input_Control->Enable_Input();
    Tazu::Section_Control->Home_Section->Start_Section();
}

void Free_Mode_Section::End_Section() {
    Active = false;
    co_Load_Sequence.Stop(); // left before the load was asked for: nothing loads behind the home screen
    Free_Mode_Screen->Hide();
    Put_Away_Step_Hints();
    Tazu::Game_Control->Abandon_Level();
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get()) analytics->Set_Level_Reports(true);
}

void Free_Mode_Section::Leave_To_Home() {
    // A second call, such as from a double press on the home button, finds Active already false
    // and does not start the home section twice.
    if (!Active) return;
    End_Section();
    Tazu::Input_Control->Enable_Input();
    Tazu::Section_Control->Home_Section->Start_Section();
}

void Free_Mode_Section::Button_Clicked(const Free_Mode_Button& button) {
    Free_Decorating* decorating = Get_Decorating();
    if (!decorating) return;
    switch (button.Action) {
    case e_Free_Action::Tool:
        // No mark is set here: Choose_Tool raises Touch_Changed, which marks the tool. Colour and
        // turning have no such callback, so their cases mark the screen themselves.
        decorating->Choose_Tool(button.Index);
        break;
    case e_Free_Action::Color:
        decorating->Choose_Color(button.Color);
        Free_Mode_Screen->Mark_Chosen_Color(button.Color);
        break;
    case e_Free_Action::Turn:
        decorating->Set_Turning(!decorating->Is_Turning());
        Free_Mode_Screen->Mark_Turning(decorating->Is_Turning());
        break;
    case e_Free_Action::Spin:
        decorating->Spin();
        // A fixed false, because Spin and Tilt both leave the plate held still.
        Free_Mode_Screen->Mark_Turning(false);
        break;
    case e_Free_Action::Tilt:
        decorating->Tilt();
        Free_Mode_Screen->Mark_Turning(false);
        break;
    case e_Free_Action::Sprinkles:
        // False means that no sprinkle step was left to use. Each step is used once, so only a
        // fresh scene brings more, as the message says.
        if (!decorating->Drop_Sprinkles())
            if (Message_Toast* toast = Tazu::UI_Control->Message_Toast.Get())
                toast->Show_Message("No sprinkles left: clear the cake for more.");
        break;
    case e_Free_Action::Topping:
        if (!decorating->Place_Topping())
            if (Message_Toast* toast = Tazu::UI_Control->Message_Toast.Get())
                toast->Show_Message("No toppings left: clear the cake for more.");
        break;
    case e_Free_Action::Clear:
        Clear_Cake();
        break;
    case e_Free_Action::Photo:
        Take_Photo();
        break;
    case e_Free_Action::Home:
        Leave_To_Home();
        break;
    }
}

// The ring marks the tool in hand; none while sprinkles or a topping have the touch.
void Free_Mode_Section::Mark_Tool_In_Hand() {
    const Free_Decorating* decorating = Get_Decorating();
    // An index of -1 marks no tool. With tool 2 chosen the mark goes from 2 to -1 when sprinkles
    // take the touch, and back to 2 when they hand it back.
    Free_Mode_Screen->Mark_Chosen_Tool(
        decorating && decorating->Is_Tool_In_Hand() ? decorating->Get_Tool_Index() : -1);
}

void Free_Mode_Section::Take_Photo() {
    Photo_Booth* booth = Tazu::UI_Control->Photo_Booth.Get();
    if (!booth) return;
    // The cake alone: the tool in the player's hand steps out of the picture, which is drawn at once.
    Free_Decorating* decorating = Get_Decorating();
    if (decorating) decorating->Set_Tool_Out_Of_View(true);
    const bool taken = booth->Take_Photo();
    // Done before the result is looked at, so a photo that fails does not leave the tool hidden.
    if (decorating) decorating->Set_Tool_Out_Of_View(false);
    if (!taken) return;
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get()) analytics->Send_Free_Mode_Photo();
}

// What the steps show outside this screen until they end (hints, the HUD's sprinkle button and progress
// bar): the steps left unfinished here never end.
void Free_Mode_Section::Put_Away_Step_Hints() {
    // The hints, the HUD and its bar are each tested, so whichever is not set is skipped and the
    // rest is still put away.
    if (Tutorial_Elements* hints = Tazu::UI_Control->Tutorial_Elements.Get()) {
        hints->Hide_Swipe_Freely();
        hints->Hide_Drag_Drop();
    }
    if (Game_Screen* hud = Tazu::UI_Control->Game_Screen.Get()) {
        hud->Hide_Sprinkle_Button();
        if (Progress_Bar* bar = hud->Progress_Bar.Get()) bar->Hide();
    }
}

// A fresh copy of the scene: every step, drop, sprinkle and topping goes with the old one.
void Free_Mode_Section::Clear_Cake() {
    // Does not go through End_Section, because the mode goes on: Active stays true and level
    // reports stay off. The old level is abandoned before the new one is asked for.
    Free_Mode_Screen->Hide();
    Put_Away_Step_Hints();
    Tazu::Game_Control->Abandon_Level();
    // Off until the new scene answers, so nothing can be pressed or painted between the two cakes;
    // both callbacks lead to input being enabled again.
    Tazu::Input_Control->Disable_Input();
    Tazu::Game_Control->Start_Free_Scene(
        Free_Scene, [this] { On_Ready(); }, [this] { On_Unplayable(); });
}

} // namespace Frosting
