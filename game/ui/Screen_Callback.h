#pragma once
#include "game/base/Callback.h"

namespace Frosting {

// The screens' family of interfaces: they differ only in how many callbacks Show takes. Each callback
// is invoked by the screen when the matching control is pressed.
class Screen_0_Callback {
public:
    virtual ~Screen_0_Callback() = default;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class Screen_1_Callback {
public:
    virtual ~Screen_1_Callback() = default;
    virtual void Show(Callback a1) = 0;
    virtual void Hide() = 0;
};

class Screen_2_Callback {
public:
    virtual ~Screen_2_Callback() = default;
    virtual void Show(Callback a1, Callback a2) = 0;
    virtual void Hide() = 0;
};

class Screen_3_Callback {
public:
    virtual ~Screen_3_Callback() = default;
    virtual void Show(Callback a1, Callback a2, Callback a3) = 0;
    virtual void Hide() = 0;
};

class Screen_4_Callback {
public:
    virtual ~Screen_4_Callback() = default;
    virtual void Show(Callback a1, Callback a2, Callback a3, Callback a4) = 0;
    virtual void Hide() = 0;
};

class Screen_5_Callback {
public:
    virtual ~Screen_5_Callback() = default;
    virtual void Show(Callback a1, Callback a2, Callback a3, Callback a4, Callback a5) = 0;
    virtual void Hide() = 0;
};

} // namespace Frosting
