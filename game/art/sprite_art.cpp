/*
 * Draws the interface's button, panel, coin and icon pictures from formulas into one 512 × 384
 * atlas and hands them out as named sprites. Entries lists the cell and shape of each picture,
 * DrawCell samples a shape through CellPixel, and BuildAtlas turns the pixels into one texture
 * with a sprite per cell. The atlas is a function static, so the first caller, on whichever
 * thread, builds it and later ones share it. PrepareArtSprites merely starts that work early;
 * RegisterArtSprites and ArtSprite need no earlier call and build the atlas themselves if it is
 * not there yet.
 */
#include "game/art/sprite_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <future>
#include <initializer_list>
#include <mutex>
#include <vector>

namespace game::art {

namespace {
using engine::Color;
using engine::Color32;

// Each cell in Entries has to fit inside this size, because DrawCell writes its rows without a
// bounds check.
constexpr int kAtlasWidth = 512, kAtlasHeight = 384;
constexpr float kPi = 3.14159265f;

struct P {
    float x, y;
};

// Inside tests on cell coordinates u, v in 0 … 1 (v up).
bool InPolygon(std::initializer_list<P> poly, float u, float v) {
    // Even-odd rule: an edge that crosses the height v to the right of the point flips the answer,
    // so the corners may run either way round. For a square, a point inside has one crossing to
    // its right and ends true; a point to its left has two and ends false.
    bool in = false;
    const P* pts = poly.begin();
    const std::size_t n = poly.size();
    // j trails i by one corner and starts at the last one, so the closing edge is tested too. An
    // empty list skips the loop and counts as outside.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // The first test drops level edges, so the division after it never has a zero divisor.
        if ((pts[i].y > v) != (pts[j].y > v) &&
            u < (pts[j].x - pts[i].x) * (v - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}
bool InCircle(float u, float v, float cx, float cy, float r) {
    return (u - cx) * (u - cx) + (v - cy) * (v - cy) <= r * r;
}
bool InRing(float u, float v, float cx, float cy, float r0, float r1) {
    const float d = std::hypot(u - cx, v - cy);
    return d >= r0 && d <= r1;
}
bool InRect(float u, float v, float x0, float y0, float x1, float y1) {
    return u >= x0 && u <= x1 && v >= y0 && v <= y1;
}
bool InRoundRect(float u, float v, float x0, float y0, float x1, float y1, float rx, float ry) {
    if (!InRect(u, v, x0, y0, x1, y1)) return false;
    // The nearest point that keeps one radius away from each side; only near a corner does it
    // differ from the sample in both axes. The clamp needs radii above 0 and no more than half the
    // side. They are separate per axis because a cell need not be square: the button's 0.14 × 256
    // and 0.28 × 128 are both 35.84 pixels, a round corner.
    const float cx = std::clamp(u, x0 + rx, x1 - rx), cy = std::clamp(v, y0 + ry, y1 - ry);
    const float dx = (u - cx) / rx, dy = (v - cy) / ry;
    return dx * dx + dy * dy <= 1.f;
}

// A shape: the colour at a point of its cell, alpha 0 outside.
using Shape = std::function<Color(float u, float v)>;
Shape White(std::function<bool(float, float)> inside) {
    return [inside = std::move(inside)](float u, float v) {
        return inside(u, v) ? engine::Colors::white : engine::Colors::clear;
    };
}

bool Speaker(float u, float v) {
    return InRect(u, v, 0.14f, 0.38f, 0.3f, 0.62f) ||
           InPolygon({{0.3f, 0.38f}, {0.5f, 0.2f}, {0.5f, 0.8f}, {0.3f, 0.62f}}, u, v);
}
// A five-pointed star of outer radius r around (cx, cy). The unit star's corners are worked out
// once: the coin and the star icon ask for them at every sample.
bool Star(float u, float v, float cx, float cy, float r) {
    struct Unit {
        P pts[10];
        // Corner 0 points straight up and the others follow every 36°: even ones are tips at
        // radius 1, odd ones notches at 0.42.
        Unit() {
            for (int i = 0; i < 10; ++i) {
                const float a = kPi / 2.f + static_cast<float>(i) * kPi / 5.f;
                const float rr = i % 2 ? 0.42f : 1.f;
                pts[i] = {std::cos(a) * rr, std::sin(a) * rr};
            }
        }
    };
    static const Unit unit;
    const P* q = unit.pts;
    // The sample is moved into the unit star's space, which saves scaling ten corners per sample.
    // r must not be 0.
    const float x = (u - cx) / r, y = (v - cy) / r;
    return InPolygon({q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], q[8], q[9]}, x, y);
}
bool Gear(float u, float v) {
    // From the middle outwards: a hole up to 0.15, a solid disc up to 0.33, then teeth up to 0.45.
    const float d = std::hypot(u - 0.5f, v - 0.5f);
    if (d < 0.15f) return false;
    if (d < 0.33f) return true;
    const float a = std::atan2(v - 0.5f, u - 0.5f);
    // Eight turns of 0 … 1 around the circle, the first half of each a tooth. atan2 gives -4 … 4
    // here, and adding 8.25 keeps fmod's input positive; the extra 0.25 centres a tooth on angle
    // 0.
    const float tooth = std::fmod(a / (2.f * kPi) * 8.f + 8.25f, 1.f);
    return d < 0.45f && tooth < 0.5f;
}

struct Entry {
    // Kept as a bare pointer that BuildAtlas stores beyond the life of the entry, so it must point
    // to text that lasts for the whole process, like the SpriteNames constants.
    const char* name;
    int x, y, w, h; // pixels in the atlas, from the bottom-left
    Shape shape;
};

std::vector<Entry> Entries() {
    using namespace SpriteNames;
    const Color gold{1.f, 0.78f, 0.12f, 1.f}, goldDark{0.80f, 0.52f, 0.05f, 1.f}, goldLight{1.f, 0.92f, 0.45f, 1.f};
    std::vector<Entry> e;
    // Soft-edged white shapes, tinted by the image colour; a thin darker rim gives buttons an edge.
    e.push_back({kButton, 0, 256, 256, 128, [](float u, float v) {
                     if (!InRoundRect(u, v, 0.01f, 0.02f, 0.99f, 0.98f, 0.14f, 0.28f)) return engine::Colors::clear;
                     // The inner outline is inset by 0.015 × 256 across and 0.03 × 128 upwards,
                     // 3.84 pixels both ways, so the rim is equally wide on all sides.
                     const bool inner = InRoundRect(u, v, 0.025f, 0.05f, 0.975f, 0.95f, 0.13f, 0.25f);
                     const float shade = inner ? 0.9f + 0.1f * v : 0.7f;
                     return Color{shade, shade, shade, 1.f};
                 }});
    e.push_back({kPanel, 256, 256, 128, 128, [](float u, float v) {
                     return InRoundRect(u, v, 0.01f, 0.01f, 0.99f, 0.99f, 0.12f, 0.12f) ? engine::Colors::white
                                                                                        : engine::Colors::clear;
                 }});
    e.push_back({kButtonRound, 384, 256, 128, 128, [](float u, float v) {
                     if (!InCircle(u, v, 0.5f, 0.5f, 0.49f)) return engine::Colors::clear;
                     const float shade = InCircle(u, v, 0.5f, 0.5f, 0.45f) ? 0.9f + 0.1f * v : 0.7f;
                     return Color{shade, shade, shade, 1.f};
                 }});
    // The colours are captured by copy because the shape is called after Entries has returned and
    // its locals are gone. The tests run from the outside in, and the first that applies picks the
    // colour.
    e.push_back({kCoin, 0, 0, 128, 128, [=](float u, float v) {
                     if (!InCircle(u, v, 0.5f, 0.5f, 0.48f)) return engine::Colors::clear;
                     if (!InCircle(u, v, 0.5f, 0.5f, 0.40f)) return goldDark;
                     if (Star(u, v, 0.5f, 0.49f, 0.26f)) return goldLight;
                     return gold;
                 }});
    e.push_back({kSteeringWheel, 128, 0, 128, 128, [](float u, float v) {
                     const bool rim = InRing(u, v, 0.5f, 0.5f, 0.36f, 0.48f);
                     const bool hub = InCircle(u, v, 0.5f, 0.5f, 0.12f);
                     // One bar from side to side and one from the centre down, a T. Both end
                     // inside the rim's band (0.36 to 0.48 from the centre), so no gap shows where
                     // they meet it.
                     const bool spokes =
                         (InRect(u, v, 0.1f, 0.46f, 0.9f, 0.54f) && v > 0.f) || InRect(u, v, 0.46f, 0.1f, 0.54f, 0.5f);
                     if (rim || hub || spokes) return engine::Colors::white;
                     return engine::Colors::clear;
                 }});
    // Bottom edges of the two icon rows, which fill the heights 128 to 255 between the coin's row
    // and the buttons. With 64-pixel cells a row holds columns 0 to 7.
    const int row1 = 192, row2 = 128;
    auto icon = [&](const char* name, int col, int row, std::function<bool(float, float)> f) {
        e.push_back({name, col * 64, row, 64, 64, White(std::move(f))});
    };
    icon(kIconPlay, 0, row1, [](float u, float v) {
        return InPolygon({{0.3f, 0.18f}, {0.8f, 0.5f}, {0.3f, 0.82f}}, u, v);
    });
    icon(kIconPause, 1, row1, [](float u, float v) {
        return InRect(u, v, 0.25f, 0.2f, 0.42f, 0.8f) || InRect(u, v, 0.58f, 0.2f, 0.75f, 0.8f);
    });
    icon(kIconBack, 2, row1, [](float u, float v) {
        return InPolygon({{0.15f, 0.5f}, {0.48f, 0.82f}, {0.48f, 0.18f}}, u, v) ||
               InRect(u, v, 0.45f, 0.41f, 0.85f, 0.59f);
    });
    icon(kIconSettings, 3, row1, Gear);
    icon(kIconSound, 4, row1, [](float u, float v) {
        // The sound waves are two rings around the cell's centre, cut off left of 0.55 so that
        // only their right-hand arcs remain beside the speaker.
        return Speaker(u, v) ||
               (u > 0.55f && (InRing(u, v, 0.5f, 0.5f, 0.14f, 0.2f) || InRing(u, v, 0.5f, 0.5f, 0.27f, 0.33f)));
    });
    icon(kIconMute, 5, row1, [](float u, float v) {
        // Two diagonals through (0.73, 0.5), where u and v move by equal or by opposite amounts.
        // The limit of 0.17 on v cuts both to a square cross.
        const bool cross = u > 0.56f && u < 0.9f &&
                           (std::abs((u - 0.73f) - (v - 0.5f)) < 0.05f || std::abs((u - 0.73f) + (v - 0.5f)) < 0.05f) &&
                           std::abs(v - 0.5f) < 0.17f;
        return Speaker(u, v) || cross;
    });
    // The tips reach 0.42 above the star's centre but only about 0.34 below it (0.42 × cos 36°),
    // so the centre sits a little under the middle of the cell.
    icon(kIconStar, 6, row1, [](float u, float v) { return Star(u, v, 0.5f, 0.47f, 0.42f); });
    icon(kIconLock, 7, row1, [](float u, float v) {
        // The shackle is the upper part of a ring centred on the body's top edge; starting it at
        // 0.5 lets it overlap the body and leaves no seam.
        return InRoundRect(u, v, 0.2f, 0.12f, 0.8f, 0.55f, 0.06f, 0.06f) ||
               (v > 0.5f && InRing(u, v, 0.5f, 0.55f, 0.15f, 0.23f));
    });
    icon(kIconCar, 0, row2, [](float u, float v) {
        const bool wheel = InCircle(u, v, 0.28f, 0.3f, 0.1f) || InCircle(u, v, 0.72f, 0.3f, 0.1f);
        const bool body = InRoundRect(u, v, 0.08f, 0.3f, 0.92f, 0.52f, 0.06f, 0.06f) ||
                          InPolygon({{0.25f, 0.5f}, {0.35f, 0.7f}, {0.66f, 0.7f}, {0.78f, 0.5f}}, u, v);
        // Wider than the wheel by 0.04, about 2.5 pixels of the 64: cutting it from the body
        // leaves a clear ring that separates wheel and body in a single-colour icon.
        const bool gap = InCircle(u, v, 0.28f, 0.3f, 0.14f) || InCircle(u, v, 0.72f, 0.3f, 0.14f);
        return wheel || (body && !gap);
    });
    icon(kIconGift, 1, row2, [](float u, float v) {
        const bool box = InRect(u, v, 0.18f, 0.12f, 0.82f, 0.6f);
        // The ribbon is cut out of the box, so it shows as a transparent cross.
        const bool ribbon = std::abs(u - 0.5f) < 0.05f || std::abs(v - 0.4f) < 0.04f;
        const bool bow = InCircle(u, v, 0.4f, 0.7f, 0.09f) || InCircle(u, v, 0.6f, 0.7f, 0.09f);
        return (box && !ribbon) || bow || (box && ribbon && false);
    });
    icon(kIconCamera, 2, row2, [](float u, float v) {
        const bool body =
            InRoundRect(u, v, 0.12f, 0.22f, 0.88f, 0.72f, 0.06f, 0.06f) || InRect(u, v, 0.36f, 0.7f, 0.6f, 0.8f);
        return body && !InRing(u, v, 0.5f, 0.47f, 0.12f, 0.17f);
    });
    icon(kArrowLeft, 3, row2, [](float u, float v) {
        return InPolygon({{0.2f, 0.5f}, {0.75f, 0.85f}, {0.75f, 0.15f}}, u, v);
    });
    icon(kArrowRight, 4, row2, [](float u, float v) {
        return InPolygon({{0.8f, 0.5f}, {0.25f, 0.15f}, {0.25f, 0.85f}}, u, v);
    });
    icon(kArrowUp, 5, row2, [](float u, float v) {
        return InPolygon({{0.5f, 0.8f}, {0.85f, 0.25f}, {0.15f, 0.25f}}, u, v);
    });
    icon(kArrowDown, 6, row2, [](float u, float v) {
        return InPolygon({{0.5f, 0.2f}, {0.15f, 0.75f}, {0.85f, 0.75f}}, u, v);
    });
    return e;
}

// One pixel of a cell: the shape sampled on a 3 × 3 grid, colour weighted by coverage so partly
// covered edge pixels keep the shape's colour (no dark fringes). A pixel whose centre and four
// outer samples agree lies inside one flat or gently shaded part of the shape (or outside it):
// there the centre sample is the average, and the other samples are skipped. Only edge pixels pay
// for all nine, which keeps the atlas build short at start-up.
Color32 CellPixel(const Shape& shape, int x, int y, int w, int h) {
    constexpr int kSamples = 3;    // per axis: smooth edges without a distance field
    constexpr float kSame = 0.02f; // colour steps below this are shading, not an edge
    // Samples 0, 1 and 2 lie at 1/6, 1/2 and 5/6 of the pixel, which keeps the spacing even across
    // neighbouring pixels too.
    auto at = [&](int sx, int sy) {
        return shape((static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / kSamples) / static_cast<float>(w),
                     (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / kSamples) / static_cast<float>(h));
    };
    auto close = [&](const Color& a, const Color& b) {
        // Alpha must match exactly, so a pixel with some of these samples inside and some outside
        // always goes on to the full average.
        return a.a == b.a && std::abs(a.r - b.r) < kSame && std::abs(a.g - b.g) < kSame && std::abs(a.b - b.b) < kSame;
    };
    const Color centre = at(1, 1);
    if (close(centre, at(0, 0)) && close(centre, at(2, 0)) && close(centre, at(0, 2)) && close(centre, at(2, 2)))
        return Color32::FromColor(centre.a > 0.f ? centre : Color{1.f, 1.f, 1.f, 0.f});
    float r = 0.f, g = 0.f, b = 0.f, al = 0.f;
    for (int sy = 0; sy < kSamples; ++sy)
        for (int sx = 0; sx < kSamples; ++sx) {
            const Color c = sx == 1 && sy == 1 ? centre : at(sx, sy);
            r += c.r * c.a;
            g += c.g * c.a;
            b += c.b * c.a;
            al += c.a;
        }
    const float n = kSamples * kSamples;
    // With 3 of 9 samples inside, al is 3: dividing the sums by 3 restores the full colour, and
    // alpha becomes 3/9. With none inside, the test avoids dividing by zero and the pixel is
    // transparent white, so filtering across an edge does not mix in black.
    return Color32::FromColor(al > 0.f ? Color{r / al, g / al, b / al, al / n} : Color{1.f, 1.f, 1.f, 0.f});
}

void DrawCell(const Entry& e, std::vector<Color32>& px) {
    for (int y = 0; y < e.h; ++y) {
        // Rows count from the bottom, as Entry::y does. A cell at (64, 192) starts at pixel 192 ×
        // 512 + 64 = 98368.
        Color32* row = &px[static_cast<std::size_t>((e.y + y) * kAtlasWidth + e.x)];
        for (int x = 0; x < e.w; ++x)
            row[x] = CellPixel(e.shape, x, y, e.w, e.h);
    }
}

struct Atlas {
    // Parallel to names: sprites[i] belongs to names[i], so both must grow together.
    std::vector<engine::SpritePtr> sprites;
    std::vector<const char*> names;
};

const Atlas& BuildAtlas() {
    // If the build throws, the static stays uninitialised and the next caller tries again. The
    // texture and sprites are created on the thread that runs this, which is the worker when
    // PrepareArtSprites got here first.
    static const Atlas atlas = [] {
        Atlas a;
        // Space that no cell covers, such as the bottom right, stays transparent white.
        std::vector<Color32> px(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight, Color32{255, 255, 255, 0});
        const std::vector<Entry> entries = Entries();
        for (const Entry& e : entries)
            DrawCell(e, px);
        // All cells must be drawn by now, because px is moved into the texture.
        engine::TexturePtr texture =
            engine::Texture::FromPixels(kAtlasWidth, kAtlasHeight, std::move(px), "UiAtlas",
                                        engine::FilterMode::Bilinear, engine::TextureWrapMode::Clamp);
        for (const Entry& e : entries) {
            // Half a pixel in from each edge so bilinear filtering never reads the neighbour.
            const engine::PixelRect rect{static_cast<float>(e.x) + 0.5f, static_cast<float>(e.y) + 0.5f,
                                         static_cast<float>(e.w) - 1.f, static_cast<float>(e.h) - 1.f};
            a.sprites.push_back(engine::Sprite::Create(texture, rect, e.name));
            a.names.push_back(e.name);
        }
        return a;
    }();
    return atlas;
}
engine::SpritePtr Find(const Atlas& a, const char* name) {
    // Compares the text, not the pointers, so a caller may pass its own copy of a name; it must
    // not be null.
    for (std::size_t i = 0; i < a.names.size(); ++i)
        if (std::strcmp(a.names[i], name) == 0) return a.sprites[i];
    return nullptr;
}
} // namespace

// The future is held in a static because the destructor of a std::async future waits for its task:
// a temporary would block the caller until the atlas was finished. Later calls start nothing, and
// the process waits at exit for a build still running.
void PrepareArtSprites() {
    // The magic static in BuildAtlas makes a later caller wait for this build instead of repeating it.
    static std::future<void> building = std::async(std::launch::async, [] { (void)BuildAtlas(); });
}

void RegisterArtSprites() {
    static std::once_flag once;
    std::call_once(once, [] {
        const Atlas& a = BuildAtlas();
        for (std::size_t i = 0; i < a.sprites.size(); ++i)
            engine::Sprites::Register(a.names[i], a.sprites[i]);
        engine::Sprites::Register("button", Find(a, SpriteNames::kButton));
        engine::Sprites::Register("panel", Find(a, SpriteNames::kPanel));
    });
}

// Searches the atlas rather than the engine's library, so the generic names "button" and "panel"
// give nullptr here even though they are registered.
engine::SpritePtr ArtSprite(const char* name) {
    RegisterArtSprites();
    return Find(BuildAtlas(), name);
}

} // namespace game::art
