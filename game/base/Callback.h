#pragma once
#include <functional>

namespace Frosting {

// A parameterless action handed from one controller to another. A holder invokes it only when it is
// set and never clears it.
using Callback = std::function<void()>;

inline void Invoke(const Callback& callback) {
    if (callback) callback();
}

} // namespace Frosting
