#pragma once
// PageSnapshot: what a frame without a 3D camera (a page) would draw, element by element — a
// signature of its look, where its corners land in the window, the window rectangle it covers and
// the one it hides under itself — so the renderer can redraw only the part of the picture that
// changed since the picture on screen (a pulsing button), or none of it: not when the change lies
// under an opaque element drawn later (a button pulsing behind an advert), nor while an element has
// moved by less than a pixel since it was drawn.
#include "engine/math/math_types.h"

#include <cstdint>
#include <vector>

namespace engine {

class DeviceService;
class Graphic;
class UiSystem;

// A rectangle of window pixels, origin bottom-left, x1/y1 exclusive.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    // The smallest box holding both (an empty one adds nothing).
    PixelBox Union(const PixelBox& other) const;
    bool operator==(const PixelBox&) const = default;
};

class PageSnapshot {
public:
    // Records the page as it would be drawn now at width × height over `sky`: each graphic of `ui`
    // in drawing order, and the parts that touch the whole picture (size, sky, toast). `ui` and
    // `device` may be null. Allocates nothing once its lists are warm.
    void Take(UiSystem* ui, const DeviceService* device, const Color& sky, int width, int height);
    // Forgets the page, so the next comparison asks for the whole picture.
    void Clear() { taken_ = false; }

    enum class Damage { none, part, whole };
    // What changed from `before` (the picture on screen) to this snapshot; for `part`, the window
    // pixels to draw again (every changed element where it was and where it is now). `none` also
    // when all that changed is hidden or has moved by less than a pixel: the screen then still shows
    // `before`, which stays the snapshot to compare with.
    Damage Since(const PageSnapshot& before, PixelBox& box) const;

    // True when element `index` of the snapshot is `graphic`, paints only inside its own corners
    // (not a text, whose glyphs may spill) and lies wholly outside `box`: a redraw of `box` may skip it.
    bool Misses(std::size_t index, const Graphic* graphic, const PixelBox& box) const;

    // Elements whose corners move by less than this many window pixels are not drawn again for it.
    static constexpr float kStillPixels = 1.f;

private:
    struct Element {
        const Graphic* graphic = nullptr;
        std::uint64_t signature = 0;                // everything but where its corners are
        PixelBox box;                               // the pixels it may touch
        PixelBox cover;                             // the pixels it paints opaque (often empty)
        std::uint32_t firstCorner = 0, corners = 0; // its span of corners_
        float reach = 1.f;                          // how far its pixels move per pixel its corners move (text: 2)
        bool spills = false;                        // a text: its glyphs may reach past its box
    };
    // True when an opaque element drawn after element `i` hides all of its box.
    bool Hidden(std::size_t i) const;
    // How far the element's corners have moved between the two snapshots (the largest step).
    float Moved(const Element& now, const PageSnapshot& before, const Element& then) const;

    std::vector<Element> elements_;
    std::vector<Vector2> corners_; // window positions of every element's corners, in drawing order
    std::uint64_t whole_ = 0;      // size, sky colour, toast
    int width_ = 0, height_ = 0;
    bool taken_ = false;
};

} // namespace engine
