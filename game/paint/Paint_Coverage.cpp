#include "game/paint/Paint_Coverage.h"

#include "engine/render/Cpu_Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Frosting {
namespace {

const Engine::Image_Level& Reduced_Level(const Engine::Cpu_Image& image) {
    return image.Get_Level(image.Get_Level_Count() > 1 ? 1 : 0);
}

std::size_t Texel_Count(const Engine::Image_Level& level) {
    return static_cast<std::size_t>(level.Width) * static_cast<std::size_t>(level.Height);
}

// A byte as a value from 0 to 1, as the sums read it.
const std::array<float, 256>& Values() {
    static const std::array<float, 256> values = [] {
        std::array<float, 256> table{};
        for (std::size_t b = 0; b < table.size(); ++b)
            table[b] = static_cast<float>(b) / 255.0f;
        return table;
    }();
    return values;
}

// A running sum in 32-bit floats that gives, bit for bit, what adding each value in turn gives, but takes
// the painted layer's common values in bulk: adding 0 changes nothing, and a run of 1s (whatever zeros lie
// between them) is added a binade at a time, where every step is exact, with single steps wherever the
// sum rounds (below 1, across a power of two, and from 2^23 on).
class Exact_Sum {
public:
    void Add(std::uint8_t byte) {
        if (byte == 0) return;
        if (byte == 255) {
            ++Ones;
            return;
        }
        Settle();
        Sum += Values()[byte];
    }
    void Add_Ones(std::size_t count) { Ones += count; }
    float Get() {
        Settle();
        return Sum;
    }

private:
    void Settle() {
        while (Ones > 0) {
            if (Sum < 1.0f || Sum >= 8388608.0f) {
                Sum += 1.0f;
                --Ones;
                continue;
            }
            int exponent = 0;
            std::frexp(Sum, &exponent);
            // Sum lies in [next / 2, next): Sum + k stays exact while below next (its step is at most 1/2).
            const float next = std::ldexp(1.0f, exponent);
            const auto exact = static_cast<std::size_t>(std::ceil(next - Sum)) - 1;
            const std::size_t steps = std::min(Ones, exact);
            Sum += static_cast<float>(steps);
            Ones -= steps;
            if (Ones > 0) {
                Sum += 1.0f; // the step into the next binade, rounded as a single add
                --Ones;
            }
        }
    }
    float Sum = 0.0f;
    std::size_t Ones = 0;
};

// One channel of four texels at once: whether the four bytes are all 0, or all 255.
constexpr std::uint64_t Channel_Mask(int channel) {
    return 0x000000ff000000ffull << (8 * channel);
}
struct Quad {
    bool All_Zero = false;
    bool All_Full = false;
};
Quad Quad_At(const std::uint8_t* texels, std::uint64_t mask) {
    std::uint64_t a, b;
    std::memcpy(&a, texels, 8);
    std::memcpy(&b, texels + 8, 8);
    a &= mask;
    b &= mask;
    return {(a | b) == 0, a == mask && b == mask};
}

} // namespace

float Paint_Coverage::Guided(const Engine::Cpu_Image& paint, const Engine::Cpu_Image& guide) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    const std::size_t count = Texel_Count(p);
    Exact_Sum sum, total;
    if (!guide.Is_Empty()) {
        const Engine::Image_Level& g = Reduced_Level(guide);
        const std::size_t guide_count = Texel_Count(g);
        const std::uint8_t* gt = g.Texels.data();
        const std::uint8_t* pt = p.Texels.data();
        const std::array<float, 256>& values = Values();
        constexpr std::uint64_t alpha = Channel_Mask(3);
        std::size_t i = 0;
        // Whole quads of one kind first (no guide; full guide over no or full paint), texel by texel
        // otherwise, in index order either way.
        for (; i + 4 <= guide_count; i += 4) {
            const Quad guide_quad = Quad_At(gt + i * 4, alpha);
            if (guide_quad.All_Zero) continue;
            if (guide_quad.All_Full && i + 4 <= count) {
                const Quad paint_quad = Quad_At(pt + i * 4, alpha);
                if (paint_quad.All_Zero || paint_quad.All_Full) {
                    total.Add_Ones(4);
                    if (paint_quad.All_Full) sum.Add_Ones(4);
                    continue;
                }
            }
            for (std::size_t k = i; k < i + 4; ++k) {
                const std::uint8_t a = gt[k * 4 + 3];
                total.Add(a);
                if (values[a] > Counted_Guide_Alpha && k < count) sum.Add(pt[k * 4 + 3]);
            }
        }
        for (; i < guide_count; ++i) {
            const std::uint8_t a = gt[i * 4 + 3];
            total.Add(a);
            if (values[a] > Counted_Guide_Alpha && i < count) sum.Add(pt[i * 4 + 3]);
        }
    }
    return sum.Get() / total.Get();
}

float Paint_Coverage::Unguided(const Engine::Cpu_Image& paint, bool colorful) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    const std::size_t count = Texel_Count(p);
    const int channel = colorful ? 3 : 0;
    const std::uint64_t mask = Channel_Mask(channel);
    const std::uint8_t* pt = p.Texels.data();
    Exact_Sum sum;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const Quad quad = Quad_At(pt + i * 4, mask);
        if (quad.All_Zero) continue;
        if (quad.All_Full) {
            sum.Add_Ones(4);
            continue;
        }
        for (std::size_t k = i; k < i + 4; ++k)
            sum.Add(pt[k * 4 + static_cast<std::size_t>(channel)]);
    }
    for (; i < count; ++i)
        sum.Add(pt[i * 4 + static_cast<std::size_t>(channel)]);
    return sum.Get() / (static_cast<float>(count) * Full_Unguided_Share);
}

} // namespace Frosting
