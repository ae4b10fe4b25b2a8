/*
 * Animates a stream by the local z scale of its root, which is also the only record of how far it
 * is out. Start_Pour grows it in Anim_Sequence and starts the feedback at the sequence's end;
 * End_Pour kills that sequence and shrinks the stream in a separate tween. Both scale their time
 * by the length they find.
 */
#include "game/paint/Sauce_Tool.h"

#include "engine/core/Scene_Object.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh_Renderer.h"
#include "engine/tween/Tween_Service.h"
#include "game/paint/Tool_Feedback.h"

namespace Frosting {

void Sauce_Tool::Declare_Fields(Engine::Field_Table<Sauce_Tool>& table) {
    table.Add("Sauce_Pour_Root", &Sauce_Tool::Sauce_Pour_Root)
        .Add("Sauce_Renderer", &Sauce_Tool::Sauce_Renderer)
        .Add("Sauce_Tool_Renderer", &Sauce_Tool::Sauce_Tool_Renderer);
}

void Sauce_Tool::Set_Color(const Engine::Color& c) {
    for (const auto& renderer : {Sauce_Renderer, Sauce_Tool_Renderer})
        if (renderer)
            if (auto material = renderer->Get_Own_Material(0)) material->Set_Color("_BaseColor", c);
}

// Without a root the length counts as 0.
float Sauce_Tool::Get_Stream_Length() const {
    return Sauce_Pour_Root ? Sauce_Pour_Root->Get_Node().Get_Local_Scale().z : 0.0f;
}

void Sauce_Tool::Start_Pour(float delay) {
    Anim_Sequence.Kill();
    Engine::Tween_Service& tweens = Engine::Install_Tweens(Get_Runtime());
    // Only the part of the stream still missing takes time: a full stream pours at once.
    const float missing = 1.0f - Get_Stream_Length();
    // A stream at 0.75 with a delay of 0.4 seconds grows for 0.25 * 0.4 = 0.1 seconds. Without a
    // root the callback is the whole sequence.
    Anim_Sequence = tweens.Create_Sequence();
    Anim_Sequence.Set_Link(*this);
    if (Sauce_Pour_Root)
        Anim_Sequence.Append(
            tweens.Scale_Local_Axis(Sauce_Pour_Root->Get_Node(), Engine::e_Axis::Z, 1.0f, missing * delay));
    Anim_Sequence.Append_Callback([] { Tool_Feedback::Start_Sauce(); });
}

void Sauce_Tool::End_Pour() {
    // Also drops the callback, so a pour released early does not start its sound afterwards.
    Anim_Sequence.Kill();
    // Not kept: the stream draws back on its own, faster the shorter it is.
    if (Sauce_Pour_Root)
        Engine::Install_Tweens(Get_Runtime())
            .Scale_Local_Axis(Sauce_Pour_Root->Get_Node(), Engine::e_Axis::Z, 0.0f,
                              Get_Stream_Length() * Shrink_Duration);
    Tool_Feedback::Stop_Sauce();
}

// Keeps a growth still under way from starting the sound after the tool is dismissed.
void Sauce_Tool::Destroy_Tool() {
    Anim_Sequence.Kill();
}

} // namespace Frosting
