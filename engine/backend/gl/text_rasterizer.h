#pragma once
// TextRasterizer: what the OpenGL renderer needs from the platform to draw text — a string turned
// into white RGBA pixels. The SDL backend implements it with SDL_ttf.
#include "engine/ui/text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RasterizedText {
    int width = 0; // pixels
    int height = 0;
    std::vector<std::uint8_t> rgba; // width × height × 4 bytes, top row first
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // Renders `text` white at `pixelSize`, lines wrapped at `wrapWidth` pixels (0: only at line
    // breaks) and aligned by `align` (0 left, 1 centre, 2 right). False when the font cannot render it.
    virtual bool Rasterize(const std::string& text, int pixelSize, FontStyle style, int wrapWidth, int align,
                           RasterizedText& out) = 0;
};

} // namespace engine
