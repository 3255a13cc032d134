/*
 * Turns a string into tightly packed white RGBA pixels with SDL_ttf. Init has to succeed first,
 * because it starts the library that Font and Rasterize rely on. Rasterize gets an open font from
 * Font, renders and converts the text, then copies the rows into the caller's buffer. Opened fonts
 * stay in fonts_ until the destructor, so asking again for the same size and style does not reopen
 * the file.
 */
#include "engine/backend/sdl/sdl_text_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
const char* FontFile(FontStyle style) {
    switch (style) {
    case FontStyle::Bold:
        return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic:
        return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldAndItalic:
        return "DejaVuSans-BoldOblique.ttf";
    case FontStyle::Normal:
        break;
    }
    return "DejaVuSans.ttf";
}
} // namespace

SdlTextRasterizer::~SdlTextRasterizer() {
    // SDL_ttf must still be running when a font is closed, so the fonts go before TTF_Quit.
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

bool SdlTextRasterizer::Init(std::string& whyNot) {
    if (TTF_Init() != 0) {
        whyNot = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    started_ = true;
    // The regular face is also the fallback for the other styles, so opening it here shows that
    // text can be drawn at all.
    if (!Font(32, FontStyle::Normal)) {
        whyNot = std::string("the interface font ") + kFontFolder +
                 "DejaVuSans.ttf did not open (install fonts-dejavu-core)";
        return false;
    }
    return true;
}

TTF_Font* SdlTextRasterizer::Font(int pixelSize, FontStyle style) {
    // The key is unique while style values stay within 0 to 3: size 32 with style value 1 gives
    // 129, and size 33 starts at 132.
    const int key = pixelSize * 4 + static_cast<int>(style);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string styled = std::string(kFontFolder) + FontFile(style);
    TTF_Font* font = TTF_OpenFont(styled.c_str(), pixelSize);
    if (!font && style != FontStyle::Normal) {
        // No separate face installed: let SDL_ttf slant or embolden the regular one.
        font = TTF_OpenFont((std::string(kFontFolder) + FontFile(FontStyle::Normal)).c_str(), pixelSize);
        if (font)
            TTF_SetFontStyle(
                font, (style == FontStyle::Bold || style == FontStyle::BoldAndItalic ? TTF_STYLE_BOLD : 0) |
                          (style == FontStyle::Italic || style == FontStyle::BoldAndItalic ? TTF_STYLE_ITALIC : 0));
    }
    // A failure is not remembered, so the next request tries the file again.
    if (!font) return nullptr;
    fonts_[key] = font;
    return font;
}

bool SdlTextRasterizer::Rasterize(const std::string& text, int pixelSize, FontStyle style, int wrapWidth, int align,
                                  RasterizedText& out) {
    TTF_Font* font = Font(pixelSize, style);
    if (!font) return false;
    // Alignment is stored in the font, which all callers of this size and style share, so it is
    // set before each rendering.
    TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                               : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth));
    SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    const bool ok = rgba != nullptr;
    if (ok) {
        // Rows of the converted surface may be padded; the renderer wants them packed.
        out.width = rgba->w;
        out.height = rgba->h;
        const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
        out.rgba.resize(row * static_cast<std::size_t>(rgba->h));
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        for (int y = 0; y < rgba->h; ++y)
            std::memcpy(&out.rgba[static_cast<std::size_t>(y) * row],
                        pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch), row);
    }
    // SDL_FreeSurface accepts null, so a failed rendering or conversion also ends here, with `out`
    // left untouched.
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(surface);
    return ok;
}

} // namespace engine
