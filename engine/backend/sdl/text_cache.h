#pragma once
// TextCache: strings rendered by SDL_ttf (DejaVu Sans) into GL textures, kept while they are
// drawn and dropped a few seconds after they were last used. A string drawn every frame is
// looked up without allocating.
#include "engine/ui/text.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Starts SDL_ttf and checks that the font file opens; false with a reason otherwise.
    bool Init(std::string& whyNot);

    struct Rendered {
        GLuint texture = 0;
        int width = 0; // pixels
        int height = 0;
    };
    // The string rendered white at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at
    // line breaks) and aligned by `align` (0 left, 1 centre, 2 right). nullptr for an empty string
    // or when the font cannot render it.
    const Rendered* Get(std::string_view text, int pixelSize, FontStyle style, int wrapWidth, int align);
    // Drops textures not used for a while.
    void EndFrame();

    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

private:
    TTF_Font* Font(int pixelSize, FontStyle style);
    struct Entry {
        std::string text;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int wrapWidth = 0;
        int align = 0;
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_multimap<std::uint64_t, Entry> entries_;
    std::unordered_map<int, TTF_Font*> fonts_; // by pixel size × 4 + style
    std::uint64_t frame_ = 0;
    bool started_ = false;
};

} // namespace engine
