#pragma once
// TextCache: strings rasterized by the platform (TextRasterizer) into GL textures, kept while
// they are drawn and dropped a few seconds after they were last used. A string drawn every frame
// is looked up without allocating, and a changing one (a countdown) takes over a dropped entry's
// memory instead of allocating its own.
#include "engine/backend/gl/text_rasterizer.h"
#include "engine/ui/text.h"

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TextCache {
public:
    // `rasterizer` outlives the cache.
    explicit TextCache(TextRasterizer& rasterizer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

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

private:
    struct Entry {
        std::string text;
        int pixelSize = 0;
        FontStyle style = FontStyle::Normal;
        int wrapWidth = 0;
        int align = 0;
        Rendered rendered;
        std::uint64_t lastUsed = 0;
    };
    using Entries = std::unordered_multimap<std::uint64_t, Entry>;
    Entries entries_;
    std::vector<Entries::node_type> spare_; // dropped entries, reused by the next new strings
    TextRasterizer& rasterizer_;
    RasterizedText scratch_; // reused, so a new string costs no buffer of its own
    std::uint64_t frame_ = 0;
};

} // namespace engine
