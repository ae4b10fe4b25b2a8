#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace Frosting {

// The pouring tool as the painting steps see it: a brush, shaker or bottle hovering at the pointer. It is
// feedback only (pose, sound, continuous haptic); the steps lay the paint themselves. Every Start_Pour is
// paired with an End_Pour by the caller.
class Paint_Tool : public Engine::Component {
public:
    // How the plate shader draws the paint this tool lays (its layer's "_Layer_kk_Look"): piped icing
    // stands up in glossy beads, sauce is a thin glossy flow, powder a matte dusting. Display only: the
    // layer's texels, and so every measure read from them, are the same for all three.
    enum class Paint_Look { Piped = 0, Sauce = 1, Powder = 2 };
    virtual Paint_Look Get_Paint_Look() const { return Paint_Look::Piped; }
    // Sets "_BaseColor" on the renderers' own copies of the coloured slots, never on the shared assets.
    virtual void Set_Color(const Engine::Color& c) = 0;
    // Moves into the pouring pose over delay seconds (the wait before the first drop) and starts the sound
    // and the continuous haptic; each kind says when within that delay.
    virtual void Start_Pour(float delay) = 0;
    // Returns to rest; sound and haptic stop at once.
    virtual void End_Pour() = 0;
    // The step is over: stops the tool's animations and leaves its object where it is.
    virtual void Destroy_Tool() = 0;

protected:
    Paint_Tool() = default;
};

} // namespace Frosting
