#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/app/Section.h"

namespace Frosting {

// The four app sections, set in the main scene.
class Section_Control : public Engine::Component {
public:
    Engine::Ref<Section> Loader_Section;
    Engine::Ref<Section> Home_Section;
    Engine::Ref<Section> Game_Section;
    Engine::Ref<Section> Level_Complete_Section;
    Engine::Ref<Section> Free_Mode_Section; // optional: free decorating, offered by the home screen

    static void Declare_Fields(Engine::Field_Table<Section_Control>& table);

    // Starts the loader section (the same as Main_Game_Control::Start_Game).
    void Start_Entry_Section();
};

} // namespace Frosting
