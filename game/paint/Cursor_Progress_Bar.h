#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {
class Sprite_Renderer;
}

namespace Frosting {

// The small countdown ring on the paint cursor: shown with the wait before paint flows, it empties from
// a full ring (arc 360 degrees) to nothing in step with the frame time and hides itself on the frame the
// wait runs out. The arc is the "_Arc2" property of the ring renderer's own material copy.
class Cursor_Progress_Bar : public Engine::Component {
public:
    // The ring is used at all; when false, Show and Hide do nothing. (Not the component's own
    // enabled state, Is_Enabled.)
    bool Enabled = true;
    Engine::Ref<Engine::Sprite_Renderer> Progress_Fill; // draws the ring

    static void Declare_Fields(Engine::Field_Table<Cursor_Progress_Bar>& table);

    // Activates the ring and starts a countdown of delay seconds from a full ring.
    void Show(float delay);
    void Hide();

protected:
    void On_Update() override;

private:
    void Start_Countdown(float delay);
    // "_Arc2" = 360 x ratio, ratio clamped to [0, 1].
    void Set_Progress(float ratio);

    float Max_Countdown = 0.25f; // length of the current countdown, seconds
    float Countdown = 0.25f;     // seconds left
    bool Counting = false;       // a countdown has been started
};

} // namespace Frosting
