/*
 * Turns calls from the game into analytics events, looking the service up for each one and doing
 * nothing when there is none. Step reports go through Send_Level_Section, which gathers level and
 * step from the registry and sends both an event and a progression entry. Free mode reports take a
 * shorter path that carries no values and ignores Level_Reports.
 */
#include "game/services/Analytics_Control.h"

#include "engine/analytics/Analytics_Service.h"
#include "engine/core/Runtime.h"
#include "game/base/Game_State.h"
#include "game/base/Level_State.h"
#include "game/base/Tazu.h"

#include <cstdlib>

namespace Frosting {

void Analytics_Control::Declare_Fields(Engine::Field_Table<Analytics_Control>& table) {
    table.Add("Gameplay_Analytics", &Analytics_Control::Gameplay_Analytics);
}

void Analytics_Control::On_Create() {
    if (auto* analytics = Get_Runtime().Find_Service<Engine::Analytics_Service>()) analytics->Initialize();
}

// Zero-padded to three digits, longer numbers in full; a sign goes before the padding.
std::string Analytics_Control::Level_Label(int level_index) {
    // Widened before taking the absolute value, because the lowest int has no positive counterpart
    // in int. For -7 the digits become "007" and the label "Level-007".
    std::string digits = std::to_string(std::llabs(static_cast<long long>(level_index)));
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    return std::string("Level") + (level_index < 0 ? "-" : "") + digits;
}

void Analytics_Control::Send_Level_Section_Start() {
    Send_Level_Section(false);
}
void Analytics_Control::Send_Level_Section_Complete() {
    Send_Level_Section(true);
}

void Analytics_Control::Send_Free_Mode_Started() {
    Send_Free_Mode_Event("free_mode_started");
}
void Analytics_Control::Send_Free_Mode_Photo() {
    Send_Free_Mode_Event("free_mode_photo");
}

void Analytics_Control::Send_Free_Mode_Event(const char* name) {
    if (auto* analytics = Get_Runtime().Find_Service<Engine::Analytics_Service>())
        analytics->Send_Event(name, {});
}

void Analytics_Control::Send_Level_Section(bool completed) {
    auto* analytics = Get_Runtime().Find_Service<Engine::Analytics_Service>();
    // Level_Reports holds back the event and the progression entry together, so the two never
    // differ in which steps they cover.
    if (!analytics || !Level_Reports) return;
    // Read now, never kept: the level and step are whatever is current at this moment.
    const Game_State* game = Tazu::Game_State.Get();
    const Level_State* level_state = Tazu::Level_State.Get();
    // Without a game state the index falls back to 0, giving "Level000", and the name stays empty;
    // the report is still sent.
    const std::string level = Level_Label(game ? game->Get_Current_Level_Index() : 0);
    const std::string level_name = game ? game->Get_Current_Scene_Name() : std::string();
    const std::string section_name = level_state ? level_state->Get_Current_Section_Name() : std::string();

    analytics->Send_Event(completed ? "level_complete" : "level_started",
                          {{"level", level}, {"level_name", level_name}, {"section", section_name}});
    // The progression has two parts: label and scene name joined by an underscore, such as
    // "Level007_" followed by the name, and then the step's name.
    analytics->Send_Progression(completed ? Engine::e_Progression_Status::Complete
                                          : Engine::e_Progression_Status::Start,
                                level + "_" + level_name, section_name);
}

} // namespace Frosting
