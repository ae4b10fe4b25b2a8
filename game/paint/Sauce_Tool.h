#pragma once
#include "engine/core/Field_Table.h"
#include "engine/tween/Tween_Sequence.h"
#include "game/paint/Paint_Tool.h"

namespace Engine {
class Mesh_Renderer;
}

namespace Frosting {

// A sauce bottle whose stream grows out of its nozzle over the wait before paint flows; the sauce sound
// and the continuous haptic start once the stream is full. The stream's length is the local scale z of
// its root: 0 none, 1 full. A stream still partly out needs only the rest of the delay to fill again.
class Sauce_Tool : public Paint_Tool {
public:
    Paint_Look Get_Paint_Look() const override { return Paint_Look::Sauce; }
    static constexpr float Shrink_Duration = 0.1f; // seconds for a full stream to draw back

    Engine::Ref<Engine::Scene_Object> Sauce_Pour_Root;      // scale z: stream length 0..1
    Engine::Ref<Engine::Mesh_Renderer> Sauce_Renderer;      // the stream
    Engine::Ref<Engine::Mesh_Renderer> Sauce_Tool_Renderer; // the bottle
    Engine::Tween_Sequence Anim_Sequence;                   // the running stream growth

    static void Declare_Fields(Engine::Field_Table<Sauce_Tool>& table);

    void Set_Color(const Engine::Color& c) override;
    void Start_Pour(float delay) override;
    void End_Pour() override;
    void Destroy_Tool() override;

private:
    float Get_Stream_Length() const;
};

} // namespace Frosting
