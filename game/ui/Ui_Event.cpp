/*
 * Turns operation names written in content into calls on components, and runs the listeners of a
 * UI event. The Operations table serves every step: Read checks names against it while content
 * loads, Invoke looks them up in it on each call, and the error text lists it. One more line there
 * makes another operation available, provided its method takes no parameters and returns void.
 * Read fills only the content listeners; those added by code are stored apart and run after them.
 */
#include "game/ui/Ui_Event.h"

#include "engine/core/Scene_Object.h"
#include "game/ui/Free_Mode_Button.h"
#include "game/ui/Game_Screen.h"
#include "game/ui/Home_Screen.h"
#include "game/ui/Level_Completed_Screen.h"
#include "game/ui/Pause_Screen.h"
#include "game/ui/Photo_Gallery.h"
#include "game/ui/Settings_Panel.h"

#include <algorithm>
#include <utility>

namespace Frosting {
namespace {

using Operation_Call = void (*)(Engine::Scene_Object&);

// Name views a string literal and Call is a plain function pointer, so the table can be constexpr
// and owns nothing.
struct Operation_Entry {
    std::string_view Name;
    Operation_Call Call;
};

// Calls the operation on the first component of type T on the object, if there is one.
template <class T, void (T::*Operation)()> void Call_On(Engine::Scene_Object& object) {
    // The method is a template argument, so each class and method pair becomes a plain function
    // that fits Operation_Call. "Pause_Screen.Home_Clicked" thus ends in Home_Clicked on the
    // target's Pause_Screen, and a target without that component is passed over.
    if (T* component = object.Get_Component<T>()) (component->*Operation)();
}

// The button presses content wires up. A fixed table: the operations are code, not data.
constexpr Operation_Entry Operations[] = {
    {"Home_Screen.Play_Button_Clicked", &Call_On<Home_Screen, &Home_Screen::Play_Button_Clicked>},
    {"Level_Completed_Screen.Next_Clicked",
     &Call_On<Level_Completed_Screen, &Level_Completed_Screen::Next_Clicked>},
    {"Level_Completed_Screen.Photo_Clicked",
     &Call_On<Level_Completed_Screen, &Level_Completed_Screen::Photo_Clicked>},
    {"Game_Screen.Rotate_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Rotate_Button_Clicked>},
    {"Game_Screen.Flow_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Flow_Button_Clicked>},
    {"Game_Screen.Next_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Next_Button_Clicked>},
    {"Game_Screen.Sprinkle_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Sprinkle_Button_Clicked>},
    {"Game_Screen.Dip_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Dip_Button_Clicked>},
    {"Game_Screen.Pop_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Pop_Button_Clicked>},
    {"Game_Screen.Pause_Button_Clicked", &Call_On<Game_Screen, &Game_Screen::Pause_Button_Clicked>},
    {"Home_Screen.Quit_Confirmed", &Call_On<Home_Screen, &Home_Screen::Quit_Confirmed>},
    {"Home_Screen.Quit_Cancelled", &Call_On<Home_Screen, &Home_Screen::Quit_Cancelled>},
    {"Home_Screen.Settings_Clicked", &Call_On<Home_Screen, &Home_Screen::Settings_Clicked>},
    {"Home_Screen.Free_Mode_Clicked", &Call_On<Home_Screen, &Home_Screen::Free_Mode_Clicked>},
    {"Free_Mode_Button.Clicked", &Call_On<Free_Mode_Button, &Free_Mode_Button::Clicked>},
    {"Settings_Panel.Sound_Clicked", &Call_On<Settings_Panel, &Settings_Panel::Sound_Clicked>},
    {"Settings_Panel.Haptics_Clicked", &Call_On<Settings_Panel, &Settings_Panel::Haptics_Clicked>},
    {"Settings_Panel.Fullscreen_Clicked", &Call_On<Settings_Panel, &Settings_Panel::Fullscreen_Clicked>},
    {"Settings_Panel.Close_Clicked", &Call_On<Settings_Panel, &Settings_Panel::Close_Clicked>},
    {"Photo_Gallery.Show", &Call_On<Photo_Gallery, &Photo_Gallery::Show>},
    {"Photo_Gallery.Close_Clicked", &Call_On<Photo_Gallery, &Photo_Gallery::Close_Clicked>},
    {"Photo_Gallery.Viewer_Close_Clicked", &Call_On<Photo_Gallery, &Photo_Gallery::Viewer_Close_Clicked>},
    {"Photo_Gallery.Delete_Clicked", &Call_On<Photo_Gallery, &Photo_Gallery::Delete_Clicked>},
    {"Photo_Gallery.Delete_Confirmed", &Call_On<Photo_Gallery, &Photo_Gallery::Delete_Confirmed>},
    {"Photo_Gallery.Delete_Cancelled", &Call_On<Photo_Gallery, &Photo_Gallery::Delete_Cancelled>},
    {"Pause_Screen.Resume_Clicked", &Call_On<Pause_Screen, &Pause_Screen::Resume_Clicked>},
    {"Pause_Screen.Restart_Clicked", &Call_On<Pause_Screen, &Pause_Screen::Restart_Clicked>},
    {"Pause_Screen.Home_Clicked", &Call_On<Pause_Screen, &Pause_Screen::Home_Clicked>},
};

// Compares the whole name, letter case included, with each entry in turn. Null means unknown:
// Is_Known_Operation reports it as false and Invoke skips the listener.
Operation_Call Find_Operation(std::string_view name) {
    for (const auto& entry : Operations)
        if (entry.Name == name) return entry.Call;
    return nullptr;
}

} // namespace

void Ui_Event::Invoke() const {
    // Copies: a listener may change this event or hide (and so re-wire) the element it belongs to.
    const auto listeners = Listeners;
    const auto code_listeners = Code_Listeners;
    for (const auto& listener : listeners) {
        // Resolved when its turn comes and not before the loop, so a target that an earlier
        // listener destroyed is skipped.
        Engine::Scene_Object* target = listener.Target.Get();
        Operation_Call call = Find_Operation(listener.Operation);
        if (target && call) call(*target);
    }
    // These run even when every content listener was skipped. The call below needs its Frosting::
    // prefix: a plain Invoke would find this member function, which takes no argument.
    for (const auto& listener : code_listeners)
        Frosting::Invoke(listener);
}

bool Ui_Event::Is_Known_Operation(std::string_view operation) {
    return Find_Operation(operation) != nullptr;
}

// In table order, which is also the order in which Read's error text names them.
std::vector<std::string> Ui_Event::Get_Known_Operations() {
    std::vector<std::string> names;
    for (const auto& entry : Operations)
        names.emplace_back(entry.Name);
    return names;
}

} // namespace Frosting

namespace Engine {

// Builds a local list and moves it into out only after every entry has passed, so a failure leaves
// the event's earlier listeners in place. An empty array is valid and clears them; listeners added
// by code are not touched in either case.
bool Field_Codec<Frosting::Ui_Event>::Read(const Field_Source& source, Frosting::Ui_Event& out,
                                           std::string& error) {
    if (!source.Is_Array()) {
        error = "expected an array of {\"Target\", \"Operation\"} listeners";
        return false;
    }
    std::vector<Frosting::Ui_Event_Listener> listeners(source.Size());
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        // Counted from 0: an error in the second listener starts with "[1]: ".
        const std::string at = "[" + std::to_string(i) + "]: ";
        const auto entry = source.At(i);
        if (!entry->Is_Object()) {
            error = at + "expected {\"Target\": object path, \"Operation\": \"Class.Operation\"}";
            return false;
        }
        // Other members are refused, so a misspelled optional extra does not pass unnoticed. The
        // helper puts its reason in error, and the position is then set in front of it.
        if (!Field_Detail::Only_Members(*entry, {"Target", "Operation"}, error)) {
            error = at + error;
            return false;
        }
        const auto target = entry->Member("Target");
        const auto operation = entry->Member("Operation");
        // Both are tested here because the reads below dereference them.
        if (!target || !operation) {
            error = at + "needs both \"Target\" and \"Operation\"";
            return false;
        }
        if (!Field_Codec<Ref<Scene_Object>>::Read(*target, listeners[i].Target, error)) {
            error = at + "Target: " + error;
            return false;
        }
        // The name is checked only once it has been read as a string. Refusing an unknown one here
        // matters because Invoke would skip it silently, leaving a button that does nothing.
        if (!operation->Read_String(listeners[i].Operation) ||
            !Frosting::Ui_Event::Is_Known_Operation(listeners[i].Operation)) {
            error = at + "Operation: expected one of:";
            for (const auto& name : Frosting::Ui_Event::Get_Known_Operations())
                error += " " + name;
            return false;
        }
    }
    out.Listeners = std::move(listeners);
    return true;
}

} // namespace Engine
