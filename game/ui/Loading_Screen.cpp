#include "game/ui/Loading_Screen.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Image.h"

namespace Frosting {

void Loading_Screen::Declare_Fields(Engine::Field_Table<Loading_Screen>& table) {
    table
        .Add("Start_Black", &Loading_Screen::Start_Black)
        // Every level start waits one fade: a long one would look like a hang.
        .Add_In_Range("Fade_Duration", &Loading_Screen::Fade_Duration, 0.0f, 10.0f)
        .Add("Prevent_Touch", &Loading_Screen::Prevent_Touch);
}

Engine::Ui_Image* Loading_Screen::Fade_Image() {
    if (!Fade_Image_Cache) Fade_Image_Cache = Get_Object().Get_Component<Engine::Ui_Image>();
    return Fade_Image_Cache.Get();
}

void Loading_Screen::On_Create() {
    Engine::Ui_Image* image = Fade_Image();
    if (!image) return;
    image->Set_Enabled(true);
    image->Cross_Fade_Alpha(Start_Black ? 1.0f : 0.0f, 0.0f);
    Set_Prevent_Touch(Start_Black);
}

void Loading_Screen::Show() {
    Show(Fade_Duration);
}

void Loading_Screen::Show(float fade_duration) {
    if (Engine::Ui_Image* image = Fade_Image()) image->Cross_Fade_Alpha(1.0f, fade_duration);
    Set_Prevent_Touch(true);
}

void Loading_Screen::Hide() {
    Hide(Fade_Duration);
}

void Loading_Screen::Hide(float fade_duration) {
    if (Engine::Ui_Image* image = Fade_Image()) image->Cross_Fade_Alpha(0.0f, fade_duration);
    Set_Prevent_Touch(false);
}

// With Prevent_Touch off a shown screen never starts blocking; hiding always lets touches through.
void Loading_Screen::Set_Prevent_Touch(bool prevent) {
    if (prevent && !Prevent_Touch) return;
    if (Engine::Ui_Image* image = Fade_Image()) image->Raycast_Target = prevent;
}

} // namespace Frosting
