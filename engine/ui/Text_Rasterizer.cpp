/*
 * Turns a UTF-8 string into texture pixels. Render resolves the font name to a file, takes an
 * opened font from State, has SDL_ttf draw the lines to a surface, converts that to RGBA bytes and
 * hands tightly packed rows to the Texture. State carries the font cache, the names already logged
 * and a pixel buffer from one call to the next, so calls on one instance must not overlap. SDL_ttf
 * is started in the constructor and stopped in the destructor; if the start failed, Render returns
 * false for non-empty text.
 */
#include "engine/ui/Text_Rasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace Engine {

struct Text_Rasterizer::State {
    bool Ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> Open_Fonts;
    std::set<std::string> Reported; // names and files already logged, so a bad name logs once
    std::vector<std::uint8_t> Scratch;

    // Failures are not cached, so a missing file is tried again on the next call, but the log line
    // appears once per path whatever the size.
    TTF_Font* Open(const std::filesystem::path& file, int size) {
        auto key = std::make_pair(file.string(), size);
        if (auto it = Open_Fonts.find(key); it != Open_Fonts.end()) return it->second;
        TTF_Font* font = TTF_OpenFont(key.first.c_str(), size);
        if (!font && Reported.insert(key.first).second)
            Log_Error("Text: cannot open font " + key.first + ": " + TTF_GetError());
        if (font) Open_Fonts.emplace(std::move(key), font);
        return font;
    }
};

Text_Rasterizer::Text_Rasterizer() : Impl(std::make_unique<State>()) {
    // TTF_Init counts its callers, so several rasterisers may live at once.
    Impl->Ready = TTF_Init() == 0;
    if (!Impl->Ready)
        Log_Error(std::string("Text: SDL_ttf cannot start: ") + TTF_GetError());
    else if (Fonts.Find_Default().empty())
        Log_Error("Text: no TrueType font is installed under /usr/share/fonts");
}

Text_Rasterizer::~Text_Rasterizer() {
    // Fonts must be closed while SDL_ttf is still running, hence before TTF_Quit.
    for (auto& [key, font] : Impl->Open_Fonts)
        TTF_CloseFont(font);
    if (Impl->Ready) TTF_Quit();
}

bool Text_Rasterizer::Render(std::string_view text, std::string_view font_name, int pixel_size,
                             glm::u8vec4 color, e_Line_Alignment lines, Texture& out) {
    // Tested before Ready, so clearing a label succeeds even when SDL_ttf did not start.
    if (text.empty()) {
        out.Set_Pixels(0, 0, nullptr);
        return true;
    }
    if (!Impl->Ready) return false;
    std::filesystem::path file;
    if (!font_name.empty()) {
        file = Fonts.Find(font_name);
        if (file.empty() && Impl->Reported.insert(std::string(font_name)).second)
            Log_Error("Text: font \"" + std::string(font_name) +
                      "\" is not installed; using the default font");
    }
    if (file.empty()) file = Fonts.Find_Default();
    if (file.empty()) return false;
    // Sizes below 1 are raised to 1, so 0 and -5 share the cache entry of size 1.
    TTF_Font* font = Impl->Open(file, pixel_size < 1 ? 1 : pixel_size);
    if (!font) return false;

    // The alignment is stored in the cached font, which other calls share, so it is set again for
    // each render.
    TTF_SetFontWrappedAlign(font, lines == e_Line_Alignment::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                  : lines == e_Line_Alignment::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                      : TTF_WRAPPED_ALIGN_RIGHT);
    // A string_view need not end in a zero byte, which the C call below relies on.
    const std::string utf8(text);
    // A wrap length of 0 breaks lines at '\n' only.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), SDL_Color{color.r, color.g, color.b, color.a}, 0);
    if (!rendered) {
        Log_Error(std::string("Text: cannot render text: ") + TTF_GetError());
        return false;
    }
    // RGBA32 means bytes in the order R, G, B, A on any endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) {
        Log_Error(std::string("Text: cannot convert the text image: ") + SDL_GetError());
        return false;
    }
    const int width = rgba->w, height = rgba->h;
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    Impl->Scratch.resize(row_bytes * static_cast<std::size_t>(height));
    SDL_LockSurface(rgba);
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    // A surface row may be padded, so rows are copied singly: at width 3, row 2 is read at 2 *
    // pitch and written at byte 24.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + static_cast<std::ptrdiff_t>(y) * rgba->pitch, row_bytes,
                    Impl->Scratch.data() + static_cast<std::size_t>(y) * row_bytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out.Set_Pixels(width, height, Impl->Scratch.data(), e_Row_Order::Top_Down);
    return true;
}

} // namespace Engine
