#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "engine/ui/Ui_Draw_List.h"
#include "engine/ui/Ui_Layout.h"

#include <cstdint>

namespace Engine {

class Ui_System;

// Something drawn on a canvas: images and texts. It covers its layout rectangle; with Raycast_Target
// it receives pointer events there and hides what lies beneath from them, without it events pass
// through to whatever is below.
//
// Displayed opacity (Get_Alpha) multiplies the tint's alpha. Cross_Fade_Alpha moves it in game time,
// so it follows the time scale: starting from the current opacity, the fade advances by each later
// frame's game delta, reaching the target in the first frame at least `duration` game seconds after
// the one that started it. A new fade replaces a running one; a duration of 0 or less sets the
// opacity at once. A fade pauses while its graphic is inactive or disabled.
class Ui_Graphic : public Component {
public:
    Color Tint{1.0f};
    bool Raycast_Target = true;

    template <class T> static void Declare_Graphic_Fields(Field_Table<T>& table) {
        table.Add("Tint", &Ui_Graphic::Tint).Add("Raycast_Target", &Ui_Graphic::Raycast_Target);
    }

    float Get_Alpha() const { return Alpha; }
    // Sets the displayed opacity now and stops a running fade.
    void Set_Alpha(float alpha);
    void Cross_Fade_Alpha(float target_alpha, float duration);
    bool Is_Fading() const { return Fading; }
    // The tint with the displayed opacity applied.
    Color Get_Displayed_Color() const { return {Tint.r, Tint.g, Tint.b, Tint.a * Alpha}; }

    // Appends what this graphic draws inside frame. The base draws nothing.
    virtual void Build_Geometry(const Ui_Frame& frame, Ui_Draw_List& out);

    // Ui_System: one frame of the running fade; false once it has ended.
    bool Advance_Fade(std::uint64_t frame_count, double game_delta);

protected:
    Ui_System* Find_System() const;

private:
    float Alpha = 1.0f;
    bool Fading = false;
    float Fade_From = 1.0f;
    float Fade_To = 1.0f;
    double Fade_Duration = 0.0;
    double Fade_Elapsed = 0.0;
    std::uint64_t Fade_Start_Frame = 0;
};

} // namespace Engine
