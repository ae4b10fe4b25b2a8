#pragma once
#include <array>
#include <cstdint>

namespace Engine {

// A version per render layer, raised whenever something on that layer changes (pose, activation,
// creation, destruction, appearance). A camera compares the sum over its mask with the sum at its
// last render: versions only grow, so the sum changes exactly when one of them did.
class Change_Tracker {
public:
    void Bump_Mask(std::uint32_t mask) {
        for (int layer = 0; mask != 0; ++layer, mask >>= 1)
            if (mask & 1u) ++Versions[static_cast<std::size_t>(layer)];
    }
    void Bump(int layer) { ++Versions.at(static_cast<std::size_t>(layer)); }
    std::uint64_t Version(int layer) const { return Versions.at(static_cast<std::size_t>(layer)); }
    std::uint64_t Sum(std::uint32_t mask) const {
        std::uint64_t sum = 0;
        for (int layer = 0; mask != 0; ++layer, mask >>= 1)
            if (mask & 1u) sum += Versions[static_cast<std::size_t>(layer)];
        return sum;
    }

private:
    std::array<std::uint64_t, 32> Versions{};
};

} // namespace Engine
