#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

#include <string>

namespace Frosting {

// Reports each level step's start and completion to the event and progression analytics. The values are
// read when sending: the level index and scene name from the registry's Game_Control, the step's class
// name from the registry's Player_Control.
class Analytics_Control : public Engine::Component {
public:
    bool Gameplay_Analytics = false; // offered to the editor; nothing reads it

    static void Declare_Fields(Engine::Field_Table<Analytics_Control>& table);

    // "level_started", then the progression start.
    void Send_Level_Section_Start();
    // "level_complete", then the progression complete.
    void Send_Level_Section_Complete();

    // Free decorating plays no level: while level reports are off, the steps it uses send nothing.
    void Set_Level_Reports(bool on) { Level_Reports = on; }
    bool Get_Level_Reports() const { return Level_Reports; }
    // "free_mode_started" when the free cake is ready; "free_mode_photo" for each photo taken of it.
    void Send_Free_Mode_Started();
    void Send_Free_Mode_Photo();

    // Reports the game has no use for yet: they send nothing.
    void Send_Level_Fail() {}
    void Send_Level_Skip() {}
    void Send_Best_Offer_Clicked() {}
    void Send_Sell_It_Clicked() {}
    void Send_Watch_Ads_Clicked_On_Unlock_Screen(const std::string& item_name) { (void)item_name; }
    void Send_Buy_Now_Clicked_On_Unlock_Screen(const std::string& item_name) { (void)item_name; }
    void Send_Skip_Clicked_On_Unlock_Screen(const std::string& item_name) { (void)item_name; }
    void Send_Watch_Ads_Clicked_On_Store(const std::string& item_name) { (void)item_name; }
    void Send_Buy_Now_Clicked_On_Store(const std::string& item_name) { (void)item_name; }
    void Send_Interstitial_Ad_Show() {}
    void Send_Rewarded_Ad_Show() {}
    void Send_Rewarded_Ad_Watched() {}

    // "Level" and the index in at least three digits: 7 gives "Level007", 1234 "Level1234".
    static std::string Level_Label(int level_index);

protected:
    // Initialises the progression analytics (the event analytics need no call).
    void On_Create() override;

private:
    void Send_Level_Section(bool completed);
    void Send_Free_Mode_Event(const char* name);

    bool Level_Reports = true;
};

} // namespace Frosting
