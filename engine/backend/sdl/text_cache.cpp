/*
 * Renders strings into GL textures and hands the same texture out again while the string stays in
 * use. Get looks the request up by hash, and on a miss renders it with a font from Font, uploads
 * it and stores the entry, even when rendering failed. EndFrame advances the frame counter that
 * Get stamps on entries and now and then deletes the stale ones. Init must come first, and a GL
 * context must be current for Get, EndFrame and the destructor, since they create or delete
 * textures.
 */
#include "engine/backend/sdl/text_cache.h"

#include "engine/base/log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>

namespace engine {

namespace {
constexpr std::uint64_t kKeepFrames = 240; // about four seconds at 60 frames per second
// Larger requests are rendered at this size, so 500 and 900 share one entry at 400 and the caller
// gets a smaller picture than it asked for.
constexpr int kMaxPixelSize = 400;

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

// Folds the settings into the text's hash one after another. Two different requests can still end
// up with the same key, which is why Get compares every field and entries_ is a multimap.
std::uint64_t KeyOf(std::string_view text, int pixelSize, FontStyle style, int wrapWidth, int align) {
    std::uint64_t h = std::hash<std::string_view>{}(text);
    auto mix = [&](std::uint64_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::uint64_t>(pixelSize));
    mix(static_cast<std::uint64_t>(style));
    mix(static_cast<std::uint64_t>(wrapWidth));
    mix(static_cast<std::uint64_t>(align));
    return h;
}
} // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        glDeleteTextures(1, &e.rendered.texture);
    for (auto& [key, font] : fonts_)
        TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

bool TextCache::Init(std::string& whyNot) {
    if (TTF_Init() != 0) {
        whyNot = std::string("SDL_ttf did not start: ") + TTF_GetError();
        return false;
    }
    started_ = true;
    if (!Font(32, FontStyle::Normal)) {
        whyNot = std::string("the interface font ") + kFontFolder +
                 "DejaVuSans.ttf did not open (install fonts-dejavu-core)";
        return false;
    }
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, FontStyle style) {
    // Four keys per size, one for each style value from 0 to 3: size 20 uses 80 to 83 and size 21
    // starts at 84.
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
    if (!font) return nullptr;
    fonts_[key] = font;
    return font;
}

const TextCache::Rendered* TextCache::Get(std::string_view text, int pixelSize, FontStyle style, int wrapWidth,
                                          int align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamping comes before hashing, so requests that would render alike also find the same entry.
    pixelSize = std::min(pixelSize, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const std::uint64_t key = KeyOf(text, pixelSize, style, wrapWidth, align);
    auto [first, last] = entries_.equal_range(key);
    for (auto it = first; it != last; ++it) {
        Entry& e = it->second;
        if (e.pixelSize == pixelSize && e.style == style && e.wrapWidth == wrapWidth && e.align == align &&
            e.text == text) {
            e.lastUsed = frame_;
            // Texture 0 marks a string that could not be rendered. It is answered with nullptr
            // without another attempt, and each request keeps the entry alive, so a retry happens
            // only after it has gone unused long enough to be dropped.
            return e.rendered.texture ? &e.rendered : nullptr;
        }
    }
    Entry e;
    e.text = std::string(text);
    e.pixelSize = pixelSize;
    e.style = style;
    e.wrapWidth = wrapWidth;
    e.align = align;
    e.lastUsed = frame_;
    if (TTF_Font* font = Font(pixelSize, style)) {
        // The font is shared by all entries of this size and style, so its alignment must be set
        // for each rendering.
        TTF_SetFontWrappedAlign(font, align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                                      : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                   : TTF_WRAPPED_ALIGN_LEFT);
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface =
            TTF_RenderUTF8_Blended_Wrapped(font, e.text.c_str(), white, static_cast<Uint32>(wrapWidth));
        SDL_Surface* rgba = surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rgba) {
            glGenTextures(1, &e.rendered.texture);
            glBindTexture(GL_TEXTURE_2D, e.rendered.texture);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            // Surface rows may be padded, and GL counts the row length in pixels: a pitch of 416
            // bytes means 104 pixels, even if the text is only 101 wide.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
            // Back to the default, otherwise later uploads elsewhere would read their rows with
            // this text's length.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            // No mipmaps are uploaded, and GL's default minifying filter needs them, so the
            // texture would be incomplete without this.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            e.rendered.width = rgba->w;
            e.rendered.height = rgba->h;
        } else {
            Log("render", "a text could not be rendered");
        }
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(surface);
    }
    // The multimap keeps its elements in place when it grows, so the returned pointer stays valid
    // until EndFrame drops the entry or the cache is destroyed.
    auto it = entries_.emplace(key, std::move(e));
    return it->second.rendered.texture ? &it->second.rendered : nullptr;
}

void TextCache::EndFrame() {
    ++frame_;
    // Sweeping every 60th frame means an entry goes at an age of 240 to 299 frames: one last used
    // at frame 10 survives the sweep at 240 (age 230) and goes at 300 (age 290).
    if (frame_ % 60 != 0) return;
    std::erase_if(entries_, [this](auto& kv) {
        if (frame_ - kv.second.lastUsed < kKeepFrames) return false;
        // Entries that failed to render hold texture 0, which GL ignores here.
        glDeleteTextures(1, &kv.second.rendered.texture);
        return true;
    });
}

} // namespace engine
