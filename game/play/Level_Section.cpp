/*
 * Runs the start and end of a level step and finds the name it is reported under. The public
 * Start_Section calls the derived step's own start, and the step later calls End_Section, which
 * passes control on through the stored callback.
 */
#include "game/play/Level_Section.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"
#include "game/base/Tazu.h"
#include "game/services/Analytics_Control.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Frosting {

void Level_Section::On_Create() {
    // Hidden from the moment the level loads; a step first activated by its own start stays visible.
    if (!Started_Section) Get_Object().Set_Active(false);
}

void Level_Section::Start_Section(Callback section_completed) {
    Section_Completed_Callback = std::move(section_completed);
    Started_Section = true; // before the activation, which may run this step's On_Create
    Get_Object().Set_Active(true);
    Start_Section();
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get()) analytics->Send_Level_Section_Start();
}

void Level_Section::End_Section() {
    if (Analytics_Control* analytics = Tazu::Analytics_Control.Get())
        analytics->Send_Level_Section_Complete();
    // Invoked last because the next step may start inside this call, so this step's completion is
    // reported before that start.
    Invoke(Section_Completed_Callback);
}

void Level_Section::Check_Content(Level_Check&) const {}

std::string Level_Section::Get_Section_Name() const {
    // The class is polymorphic, so this is the derived step's type.
    const std::type_info& type = typeid(*this);
    for (const auto& registered : Get_Runtime().Get_Types().Get_All())
        if (registered->Type == type) return registered->Name;
    int status = 0;
    // The demangled text is allocated with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const auto colon = name.rfind("::");
    // "Frosting::Regular_Paint" has its last "::" at index 8, so the name is taken from index 10:
    // "Regular_Paint".
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

} // namespace Frosting
