/*
 * Turns a pointer release over this cell into its Tapped callback.
 */
#include "game/ui/Gallery_Thumbnail.h"

#include "engine/core/Scene_Object.h"
#include "engine/ui/Ui_Image.h"

namespace Frosting {

void Gallery_Thumbnail::Declare_Fields(Engine::Field_Table<Gallery_Thumbnail>& table) {
    table.Add("Picture", &Gallery_Thumbnail::Picture);
}

void Gallery_Thumbnail::On_Pointer_Up(const Engine::Pointer_Data& data) {
    if (data.Dragging) return; // that was a scroll
    // The hit may be a child such as the picture, so its parents are searched for this cell; a
    // release elsewhere is no tap.
    for (const Engine::Scene_Object* at = data.Hit_Object; at; at = at->Get_Parent())
        if (at == &Get_Object()) {
            const Callback call = Tapped;
            Invoke(call);
            return;
        }
}

} // namespace Frosting
