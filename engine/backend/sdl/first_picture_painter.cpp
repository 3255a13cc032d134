#include "engine/backend/sdl/first_picture_painter.h"

#include "engine/backend/sdl/sdl_text_rasterizer.h"
#include "engine/graphics/first_picture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

constexpr float kCanvasWidth = 1920.f, kCanvasHeight = 1080.f;

// Straight-alpha RGBA pixels, top row first, `width` × `height`.
struct Layer {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

std::uint8_t Mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
}

// Multiplies each row by the colour between `top` and `bottom` (white pixels take that colour).
void Tint(Layer& layer, Color32 top, Color32 bottom) {
    for (int y = 0; y < layer.height; ++y) {
        const float t = layer.height > 1 ? static_cast<float>(y) / static_cast<float>(layer.height - 1) : 1.f;
        const std::uint8_t tint[4] = {Mix(top.r, bottom.r, t), Mix(top.g, bottom.g, t), Mix(top.b, bottom.b, t),
                                      Mix(top.a, bottom.a, t)};
        std::uint8_t* row = layer.rgba.data() + static_cast<std::size_t>(y) * layer.width * 4;
        for (int x = 0; x < layer.width * 4; ++x)
            row[x] = static_cast<std::uint8_t>(row[x] * tint[x % 4] / 255);
    }
}

// A texture's pixels (bottom row first) as a layer (top row first).
Layer FromTexture(const Texture& texture) {
    Layer layer{texture.width(), texture.height(), {}};
    layer.rgba.resize(static_cast<std::size_t>(layer.width) * layer.height * 4);
    const std::vector<Color32>& pixels = texture.pixels();
    for (int y = 0; y < layer.height; ++y)
        for (int x = 0; x < layer.width; ++x) {
            const Color32& c = pixels[static_cast<std::size_t>(layer.height - 1 - y) * layer.width + x];
            std::uint8_t* out = layer.rgba.data() + (static_cast<std::size_t>(y) * layer.width + x) * 4;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
        }
    return layer;
}

// Blends `layer` over `target` stretched to `box` pixels.
void Blend(SDL_Surface* target, const Layer& layer, const SDL_Rect& box) {
    if (layer.width <= 0 || layer.height <= 0 || box.w <= 0 || box.h <= 0) return;
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(layer.rgba.data()), layer.width, layer.height, 32,
                                           layer.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!source) return;
    SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_Rect to = box;
    SDL_BlitScaled(source, nullptr, target, &to);
    SDL_FreeSurface(source);
}

} // namespace

ComposedFirstPicture ComposeFirstPicture(FirstPicture picture, int width, int height) {
    ComposedFirstPicture composed{std::move(picture), width, height, {}};
    if (width <= 0 || height <= 0) return composed;
    // The window surface of a 24-bit X11 visual is 0x00RRGGBB: composed in the same layout, the
    // picture goes into it as a plain copy.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Surface* canvas =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (!canvas) return composed;
    SDL_FillRect(canvas, nullptr, SDL_MapRGB(canvas->format, 0, 0, 0));

    // The canvas fits the window as the renderer fits it: uniform scale, centred.
    const FirstPicture& shown = composed.picture;
    const float scale = std::min(width / kCanvasWidth, height / kCanvasHeight);
    const float left = (width - kCanvasWidth * scale) * 0.5f, top = (height - kCanvasHeight * scale) * 0.5f;
    const int canvasRows = static_cast<int>(std::lround(kCanvasHeight * scale));
    for (int y = 0; y < canvasRows; ++y) {
        const float t = canvasRows > 1 ? static_cast<float>(y) / static_cast<float>(canvasRows - 1) : 1.f;
        const Color32& a = shown.backdropTop;
        const Color32& b = shown.backdropBottom;
        SDL_Rect row{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)) + y,
                     static_cast<int>(std::lround(kCanvasWidth * scale)), 1};
        SDL_FillRect(canvas, &row, SDL_MapRGB(canvas->format, Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t)));
    }

    SdlTextRasterizer fonts;
    std::string whyNot;
    const bool haveFonts = fonts.Init(whyNot);
    for (const FirstPictureLayer& item : shown.layers) {
        const float pixelsPerUnit = scale * item.scale;
        Layer layer;
        if (item.image) {
            layer = FromTexture(*item.image);
        } else {
            RasterizedText text;
            const int pixelSize = std::max(1, static_cast<int>(std::lround(item.fontSize * pixelsPerUnit)));
            if (!haveFonts || item.text.empty() || !fonts.Rasterize(item.text, pixelSize, item.fontStyle, 0, 1, text))
                continue;
            layer = {text.width, text.height, std::move(text.rgba)};
        }
        Tint(layer, item.top, item.bottom);
        // An image fills its box; a text keeps its own size, centred on the element's centre.
        const float w = item.image ? item.size.x * pixelsPerUnit : static_cast<float>(layer.width);
        const float h = item.image ? item.size.y * pixelsPerUnit : static_cast<float>(layer.height);
        const float cx = left + (kCanvasWidth * 0.5f + item.position.x) * scale;
        const float cy = top + (kCanvasHeight * 0.5f - item.position.y) * scale;
        const SDL_Rect box{static_cast<int>(std::lround(cx - w * 0.5f)), static_cast<int>(std::lround(cy - h * 0.5f)),
                           static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))};
        Blend(canvas, layer, box);
    }
    SDL_FreeSurface(canvas);
    composed.pixels = std::move(pixels);
    return composed;
}

bool ShowFirstPicture(SDL_Window* window, const ComposedFirstPicture& composed) {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    if (composed.pixels.empty() || width != composed.width || height != composed.height) return false;
    // X11's own drawing into the window, not a texture through a GL renderer of SDL's that would
    // take the window's GL state away from the game's context.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Surface* screen = SDL_GetWindowSurface(window);
    if (!screen) return false;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(composed.pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGB888);
    if (!picture) return false;
    const bool shown = SDL_BlitSurface(picture, nullptr, screen, nullptr) == 0 && SDL_UpdateWindowSurface(window) == 0;
    SDL_FreeSurface(picture);
    if (shown && composed.picture.shown) composed.picture.shown();
    return shown;
}

} // namespace engine
