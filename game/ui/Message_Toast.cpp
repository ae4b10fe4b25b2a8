/*
 * Puts a text on a panel and starts a routine that hides the panel later; the handle co_Hide ties
 * each showing to its own countdown.
 */
#include "game/ui/Message_Toast.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Text.h"

namespace Frosting {

void Message_Toast::Declare_Fields(Engine::Field_Table<Message_Toast>& table) {
    table.Add("Panel", &Message_Toast::Panel)
        .Add("Message_Text", &Message_Toast::Message_Text)
        .Add_In_Range("Show_Seconds", &Message_Toast::Show_Seconds, 0.0f, 60.0f);
}

void Message_Toast::Show_Message(const std::string& text) {
    if (Message_Text) Message_Text->Text = text;
    if (Panel) Panel->Set_Active(true);
    // The earlier countdown must end first: with 3 seconds, a message at 0 s and another at 2 s,
    // it would hide the second at 3 s, not 5 s.
    co_Hide.Stop();
    co_Hide = Start_Routine(Hide_Later());
}

void Message_Toast::Hide() {
    co_Hide.Stop();
    if (Panel) Panel->Set_Active(false);
}

bool Message_Toast::Is_Shown() const {
    return Panel && Panel->Is_Active_In_Hierarchy();
}

Engine::Routine Message_Toast::Hide_Later() {
    co_await Engine::Wait_Seconds{Show_Seconds};
    if (Panel) Panel->Set_Active(false);
}

} // namespace Frosting
