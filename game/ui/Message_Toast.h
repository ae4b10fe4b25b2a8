#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/core/Routine.h"

#include <string>

namespace Engine {
class Ui_Text;
}

namespace Frosting {

// A short message over the screen (a level that cannot be played, ...): Show_Message puts the text on
// the panel and shows it for Show_Seconds of game time. A new message replaces the one shown. The
// component stays active; only its panel is shown and hidden.
class Message_Toast : public Engine::Component {
public:
    Engine::Ref<Engine::Scene_Object> Panel;
    Engine::Ref<Engine::Ui_Text> Message_Text;
    float Show_Seconds = 3.0f;

    static void Declare_Fields(Engine::Field_Table<Message_Toast>& table);

    void Show_Message(const std::string& text);
    // Takes the message away now (a question that needs the screen is opening).
    void Hide();
    bool Is_Shown() const;

private:
    Engine::Routine Hide_Later();

    Engine::Routine_Handle co_Hide;
};

} // namespace Frosting
