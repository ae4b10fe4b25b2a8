#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Pointer_Data.h"
#include "game/base/Callback.h"

namespace Engine {
class Ui_Image;
}

namespace Frosting {

// One cell of the photo gallery: its picture, and a tap (a press released on it without dragging) that
// the gallery answers by opening the photo. A drag passes on to the scroll view above.
class Gallery_Thumbnail : public Engine::Component, public Engine::Pointer_Up_Handler {
public:
    Engine::Ref<Engine::Ui_Image> Picture;
    Callback Tapped; // set by the gallery

    static void Declare_Fields(Engine::Field_Table<Gallery_Thumbnail>& table);

    void On_Pointer_Up(const Engine::Pointer_Data& data) override;
};

} // namespace Frosting
