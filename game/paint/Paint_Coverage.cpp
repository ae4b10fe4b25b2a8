#include "game/paint/Paint_Coverage.h"

#include "engine/render/Cpu_Image.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Frosting {
namespace {

const Engine::Image_Level& Reduced_Level(const Engine::Cpu_Image& image) {
    return image.Get_Level(image.Get_Level_Count() > 1 ? 1 : 0);
}

std::size_t Texel_Count(const Engine::Image_Level& level) {
    return static_cast<std::size_t>(level.Width) * static_cast<std::size_t>(level.Height);
}

// A byte as a value from 0 to 1, as the sums read it (the division is correctly rounded, so the table
// built by the compiler holds what the division at run time gives).
constexpr std::array<float, 256> Values = [] {
    std::array<float, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        table[b] = static_cast<float>(b) / 255.0f;
    return table;
}();

// The lowest guide byte that counts: values rise with bytes, so a guide texel counts when its byte is
// at least this one.
constexpr std::uint8_t Counted_Byte = [] {
    std::size_t b = 0;
    while (b < 255 && !(Values[b] > Paint_Coverage::Counted_Guide_Alpha))
        ++b;
    return static_cast<std::uint8_t>(b);
}();

// The power of two above a positive float's binade, from its exponent bits (std::bit_cast is missing from
// the browser toolchain's library).
float Next_Binade(float value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    bits = (bits & 0x7f800000u) + 0x00800000u;
    float next = 0.0f;
    std::memcpy(&next, &bits, sizeof next);
    return next;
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
        Add_Between(byte);
    }
    // A byte that is neither 0 nor 255.
    void Add_Between(std::uint8_t byte) {
        if (Ones > 0) Settle();
        Sum += Values[byte];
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
            // Sum lies in [next / 2, next): Sum + k stays exact while below next (its step is at most 1/2).
            // next - Sum is exact too (Sum is at least half of next); k < next - Sum for the k exact ones.
            const float next = Next_Binade(Sum);
            // (32-bit conversions: room is at most 2^23, and they are single instructions.)
            const float room = next - Sum;
            auto exact = static_cast<std::int32_t>(room);
            if (static_cast<float>(exact) == room) --exact;
            const auto steps = static_cast<std::int32_t>(std::min(Ones, static_cast<std::size_t>(exact)));
            Sum += static_cast<float>(steps);
            Ones -= static_cast<std::size_t>(steps);
            if (Ones > 0) {
                Sum += 1.0f; // the step into the next binade, rounded as a single add
                --Ones;
            }
        }
    }
    float Sum = 0.0f;
    std::size_t Ones = 0;
};

// Sixteen texels in a row, one channel: bit k of a mask stands for texel k.
constexpr std::size_t Run_Texels = 16;
constexpr unsigned All_Run = 0xffffu;
struct Run_Masks {
    unsigned Zero = 0; // the byte is 0
    unsigned Full = 0; // 255
};

// Inlined: returned through memory, the masks cost more than they take to compute. Stride is the bytes
// from a texel to the next: 4 in an RGBA picture, 1 in a channel's own.
template <std::size_t Stride>
[[gnu::always_inline]] inline Run_Masks Masks_Of(const std::uint8_t* texels, int channel) {
    Run_Masks masks;
#if defined(__SSE2__)
    if constexpr (Stride == 1) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels));
        masks.Zero = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
        masks.Full = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))));
        return masks;
    }
    // The channel's bytes, tested for a run of nothing first (most of a layer is), then moved to the low
    // byte of their words and the 16 words packed into 16 bytes in texel order, compared all at once.
    const __m128i channel_mask = _mm_set1_epi32(static_cast<int>(0xffu << (8 * channel)));
    const auto load = [&](int word) {
        return _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + 16 * word)),
                             channel_mask);
    };
    const __m128i w0 = load(0), w1 = load(1), w2 = load(2), w3 = load(3);
    const __m128i zero = _mm_setzero_si128();
    const __m128i any = _mm_or_si128(_mm_or_si128(w0, w1), _mm_or_si128(w2, w3));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xffff) return {All_Run, 0};
    const __m128i shift = _mm_cvtsi32_si128(8 * channel);
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(_mm_srl_epi32(w0, shift), _mm_srl_epi32(w1, shift)),
                         _mm_packs_epi32(_mm_srl_epi32(w2, shift), _mm_srl_epi32(w3, shift)));
    masks.Zero = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, zero)));
    masks.Full = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))));
#else
    for (std::size_t k = 0; k < Run_Texels; ++k) {
        const std::uint8_t byte = texels[k * Stride + static_cast<std::size_t>(channel)];
        masks.Zero |= (byte == 0 ? 1u : 0u) << k;
        masks.Full |= (byte == 255 ? 1u : 0u) << k;
    }
#endif
    return masks;
}

// The set bits of a run's mask (std::popcount is a library call on baseline x86-64).
constexpr std::array<std::uint8_t, 256> Byte_Bits = [] {
    std::array<std::uint8_t, 256> table{};
    for (std::size_t b = 0; b < table.size(); ++b)
        for (std::size_t rest = b; rest != 0; rest &= rest - 1)
            ++table[b];
    return table;
}();
inline std::size_t Count_Of(unsigned mask) {
    return static_cast<std::size_t>(Byte_Bits[mask & 0xffu]) + Byte_Bits[(mask >> 8) & 0xffu];
}

// Adds a run's bytes of one channel in texel order, those of the texels in take: the full ones (255) in
// bulk, those in between (neither 0 nor 255) one by one, each after the full ones before it.
template <std::size_t Stride>
[[gnu::always_inline]] inline void Add_Run(Exact_Sum& sum, const std::uint8_t* texels, int channel,
                                           Run_Masks masks, unsigned take) {
    unsigned full = masks.Full & take;
    unsigned between = ~(masks.Zero | masks.Full) & take;
    while (between != 0) {
        // between is not 0 (std::countr_zero is not in the browser toolchain's library)
        const int k = __builtin_ctz(between);
        const unsigned before = (1u << k) - 1u;
        sum.Add_Ones(Count_Of(full & before));
        full &= ~before;
        sum.Add_Between(texels[static_cast<std::size_t>(k) * Stride + static_cast<std::size_t>(channel)]);
        between &= between - 1u;
    }
    sum.Add_Ones(Count_Of(full));
}

// The guided sum over count texels of one channel (Stride bytes apart), texel i paired with guide texel i
// where both pictures have it: runs of 16 in index order, then the rest one by one.
template <std::size_t Stride>
float Guided_Sum(const std::uint8_t* pt, std::size_t count, int channel,
                 const Paint_Coverage::Guide_Sums& guide) {
    Exact_Sum sum;
    if (!guide.Guide.Is_Empty()) {
        const std::uint8_t* gt = Reduced_Level(guide.Guide).Texels.data();
        const std::size_t both = std::min(guide.Texels, count);
        const auto c = static_cast<std::size_t>(channel);
        std::size_t i = 0;
        for (; i + Run_Texels <= both; i += Run_Texels) {
            const unsigned counted = guide.Counted[i / Run_Texels];
            if (counted != 0)
                Add_Run<Stride>(sum, pt + i * Stride, channel, Masks_Of<Stride>(pt + i * Stride, channel),
                                counted);
        }
        for (; i < both; ++i)
            if (gt[i * 4 + 3] >= Counted_Byte) sum.Add(pt[i * Stride + c]);
    }
    return sum.Get() / guide.Total;
}

// The unguided sum over count texels of one channel (Stride bytes apart), in index order.
template <std::size_t Stride> float Unguided_Sum(const std::uint8_t* pt, std::size_t count, int channel) {
    Exact_Sum sum;
    std::size_t i = 0;
    for (; i + Run_Texels <= count; i += Run_Texels)
        Add_Run<Stride>(sum, pt + i * Stride, channel, Masks_Of<Stride>(pt + i * Stride, channel), All_Run);
    for (; i < count; ++i)
        sum.Add(pt[i * Stride + static_cast<std::size_t>(channel)]);
    return sum.Get() / (static_cast<float>(count) * Paint_Coverage::Full_Unguided_Share);
}

// A channel image's bytes in index order: its own rows when they follow on, else a copy (a width that is
// not a multiple of 4 leaves unused bytes at the end of each row).
const std::uint8_t* Bytes_In_Order(const Engine::Channel_Image& image, std::vector<std::uint8_t>& copy) {
    const auto width = static_cast<std::size_t>(image.Get_Width());
    if (image.Get_Stride() == width) return image.Get_Row(0);
    copy.resize(width * static_cast<std::size_t>(image.Get_Height()));
    for (int y = 0; y < image.Get_Height(); ++y)
        std::memcpy(copy.data() + width * static_cast<std::size_t>(y), image.Get_Row(y), width);
    return copy.data();
}

std::size_t Texel_Count(const Engine::Channel_Image& image) {
    return static_cast<std::size_t>(image.Get_Width()) * static_cast<std::size_t>(image.Get_Height());
}

} // namespace

Paint_Coverage::Guide_Sums Paint_Coverage::Sum_Guide(const Engine::Cpu_Image& guide) {
    Guide_Sums sums;
    sums.Guide = guide;
    if (guide.Is_Empty()) return sums;
    const Engine::Image_Level& g = Reduced_Level(guide);
    const std::uint8_t* gt = g.Texels.data();
    sums.Texels = Texel_Count(g);
    sums.Counted.resize(sums.Texels / Run_Texels);
    Exact_Sum total;
    std::size_t i = 0;
    for (; i + Run_Texels <= sums.Texels; i += Run_Texels) {
        const Run_Masks run = Masks_Of<4>(gt + i * 4, 3);
        Add_Run<4>(total, gt + i * 4, 3, run, All_Run);
        unsigned counted = 0;
        for (std::size_t k = 0; k < Run_Texels; ++k)
            counted |= (gt[(i + k) * 4 + 3] >= Counted_Byte ? 1u : 0u) << k;
        sums.Counted[i / Run_Texels] = static_cast<std::uint16_t>(counted);
    }
    for (; i < sums.Texels; ++i)
        total.Add(gt[i * 4 + 3]);
    sums.Total = total.Get();
    return sums;
}

float Paint_Coverage::Guided(const Engine::Cpu_Image& paint, const Engine::Cpu_Image& guide) {
    return Guided(paint, Sum_Guide(guide));
}

float Paint_Coverage::Guided(const Engine::Cpu_Image& paint, const Guide_Sums& guide) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    return Guided_Sum<4>(p.Texels.data(), Texel_Count(p), 3, guide);
}

float Paint_Coverage::Guided(const Engine::Channel_Image& paint, const Guide_Sums& guide) {
    if (paint.Is_Empty()) return 0.0f;
    std::vector<std::uint8_t> copy;
    return Guided_Sum<1>(Bytes_In_Order(paint, copy), Texel_Count(paint), 0, guide);
}

float Paint_Coverage::Unguided(const Engine::Cpu_Image& paint, bool colorful) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    return Unguided_Sum<4>(p.Texels.data(), Texel_Count(p), Measured_Channel(false, colorful));
}

float Paint_Coverage::Unguided(const Engine::Channel_Image& paint) {
    if (paint.Is_Empty()) return 0.0f;
    std::vector<std::uint8_t> copy;
    return Unguided_Sum<1>(Bytes_In_Order(paint, copy), Texel_Count(paint), 0);
}

} // namespace Frosting
