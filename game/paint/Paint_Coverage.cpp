#include "game/paint/Paint_Coverage.h"

#include "engine/render/Cpu_Image.h"

#include <cstddef>

namespace Frosting {
namespace {

const Engine::Image_Level& Reduced_Level(const Engine::Cpu_Image& image) {
    return image.Get_Level(image.Get_Level_Count() > 1 ? 1 : 0);
}

std::size_t Texel_Count(const Engine::Image_Level& level) {
    return static_cast<std::size_t>(level.Width) * static_cast<std::size_t>(level.Height);
}

float Channel(const Engine::Image_Level& level, std::size_t texel, int channel) {
    return static_cast<float>(level.Texels[texel * 4 + static_cast<std::size_t>(channel)]) / 255.0f;
}

} // namespace

float Paint_Coverage::Guided(const Engine::Cpu_Image& paint, const Engine::Cpu_Image& guide) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    const std::size_t count = Texel_Count(p);
    float sum = 0.0f, total = 0.0f;
    if (!guide.Is_Empty()) {
        const Engine::Image_Level& g = Reduced_Level(guide);
        const std::size_t guide_count = Texel_Count(g);
        for (std::size_t i = 0; i < guide_count; ++i) {
            const float alpha = Channel(g, i, 3);
            total += alpha;
            if (alpha > Counted_Guide_Alpha && i < count) sum += Channel(p, i, 3);
        }
    }
    return sum / total;
}

float Paint_Coverage::Unguided(const Engine::Cpu_Image& paint, bool colorful) {
    if (paint.Is_Empty()) return 0.0f;
    const Engine::Image_Level& p = Reduced_Level(paint);
    const std::size_t count = Texel_Count(p);
    const int channel = colorful ? 3 : 0;
    float sum = 0.0f;
    for (std::size_t i = 0; i < count; ++i)
        sum += Channel(p, i, channel);
    return sum / (static_cast<float>(count) * Full_Unguided_Share);
}

} // namespace Frosting
