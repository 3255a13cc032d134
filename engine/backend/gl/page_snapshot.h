#pragma once
// PageSnapshot: what a frame without a 3D camera (a page) would draw, element by element — a
// signature and the window rectangle each one covers — so the renderer can redraw only the part of
// the picture that changed since the last frame (a pulsing button) or none of it.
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
    // What changed from `before` to this snapshot; for `part`, the window pixels to draw again
    // (every changed element where it was and where it is now).
    Damage Since(const PageSnapshot& before, PixelBox& box) const;

private:
    struct Element {
        const Graphic* graphic = nullptr;
        std::uint64_t signature = 0;
        PixelBox box;
    };
    std::vector<Element> elements_;
    std::uint64_t whole_ = 0; // size, sky colour, toast
    int width_ = 0, height_ = 0;
    bool taken_ = false;
};

} // namespace engine
