#pragma once
// SdlTextRasterizer: strings rendered by SDL_ttf (DejaVu Sans) into white RGBA pixels for the
// renderer's text cache. Owned by the engine as a service so it outlives the renderer.
#include "engine/backend/gl/text_rasterizer.h"
#include "engine/core/internal/subsystem.h"

#include <string>
#include <unordered_map>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer : public Subsystem, public TextRasterizer {
public:
    SdlTextRasterizer() = default;
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    // Starts SDL_ttf and checks that the font file opens; false with a reason otherwise.
    bool Init(std::string& whyNot);
    bool Rasterize(const std::string& text, int pixelSize, FontStyle style, int wrapWidth, int align,
                   RasterizedText& out) override;

    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

private:
    TTF_Font* Font(int pixelSize, FontStyle style);
    std::unordered_map<int, TTF_Font*> fonts_; // by pixel size × 4 + style
    bool started_ = false;
};

} // namespace engine
