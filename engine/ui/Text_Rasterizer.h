#pragma once
#include "engine/ui/Font_Locator.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string_view>

namespace Engine {

class Texture;

enum class e_Line_Alignment { Left, Center, Right };

// Renders UTF-8 text into RGBA textures with SDL_ttf (anti-aliased, straight alpha, the colour baked
// in). Fonts come from the Font_Locator; opened fonts are kept per file and pixel size. Main thread.
class Text_Rasterizer {
public:
    Text_Rasterizer();
    ~Text_Rasterizer();
    Text_Rasterizer(const Text_Rasterizer&) = delete;
    Text_Rasterizer& operator=(const Text_Rasterizer&) = delete;

    // Writes the text's pixels into out (a '\n' starts a new line, aligned as asked). font_name empty
    // or not installed: the default font (an unknown name gives one error line). Empty text gives an
    // empty texture. False with an error line when no font can be opened or rendering fails.
    bool Render(std::string_view text, std::string_view font_name, int pixel_size, glm::u8vec4 color,
                e_Line_Alignment lines, Texture& out);

    const Font_Locator& Get_Fonts() const { return Fonts; }

private:
    struct State;
    Font_Locator Fonts;
    std::unique_ptr<State> Impl;
};

} // namespace Engine
