#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/ui/Screen_Callback.h"

namespace Engine {
class Ui_Text;
}

namespace Frosting {

class Photo_Gallery;
class Settings_Panel;

// The home screen with its play button, and the question asked before the game quits.
class Home_Screen : public Engine::Component, public Screen_1_Callback {
public:
    Callback Play_Callback;
    // The "quit the game?" panel (optional): shown by Ask_Quit, answered by its two buttons.
    Engine::Ref<Engine::Scene_Object> Quit_Panel;
    // The settings panel its gear opens (optional).
    Engine::Ref<Frosting::Settings_Panel> Settings_Panel;
    // The saved photos, opened by their button (optional).
    Engine::Ref<Frosting::Photo_Gallery> Gallery;
    // The play button's "Level N": the level that plays next (optional).
    Engine::Ref<Engine::Ui_Text> Level_Text;

    static void Declare_Fields(Engine::Field_Table<Home_Screen>& table);

    // Keeps the callback, then shows the screen (the quit question and the settings closed) with the
    // next level's number on the play button.
    void Show(Callback play_callback) override;
    void Hide() override;
    // The play button's press: invokes Play_Callback if set. The screen stays shown (the home section
    // hides it) and the callback stays.
    void Play_Button_Clicked();

    // What the confirmed quit does (the home section asks the runtime to quit).
    void Set_Quit_Callback(Callback quit_callback) { Quit_Callback = std::move(quit_callback); }
    // Shows the quit question; nothing quits until it is confirmed.
    void Ask_Quit();
    bool Is_Asking_Quit() const;
    // The question's buttons: quit (invokes the quit callback) or stay (closes the question).
    void Quit_Confirmed();
    void Quit_Cancelled();
    // The gear's press: opens the settings panel.
    void Settings_Clicked();
    // The free decorating button's press: invokes the free mode callback if set (the screen stays).
    void Set_Free_Mode_Callback(Callback free_mode_callback) {
        Free_Mode_Callback = std::move(free_mode_callback);
    }
    void Free_Mode_Clicked();
    // Closes the quit question, the settings panel or the gallery (its innermost view first),
    // whichever is open; false when none was.
    bool Close_Panel();

private:
    Callback Quit_Callback;
    Callback Free_Mode_Callback;
};

} // namespace Frosting
