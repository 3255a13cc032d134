#pragma once
// Canvas: the root of an interface tree. Its elements are laid out in canvas units of the
// reference resolution (1920×1080, origin bottom-left) and scaled to the screen by the renderer.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

// How canvas units map to a screen of some size: uniform scale, centred (letterboxed).
struct CanvasFit {
    float scale = 1.f;   // screen pixels per canvas unit
    Vector2 offset{0.f}; // screen position of canvas (0, 0), in pixels from the bottom-left
    // Screen pixels (origin bottom-left) to canvas units, and back.
    Vector2 ScreenToCanvas(Vector2 pixels) const { return (pixels - offset) / scale; }
    Vector2 CanvasToScreen(Vector2 units) const { return offset + units * scale; }
};

class Canvas : public Component {
public:
    Vector2 referenceResolution{1920.f, 1080.f};
    int sortingOrder = 0; // higher canvases draw over lower ones and take presses first

    // Registers with the interface service so it is drawn and receives pointer presses.
    void OnEnable() override;
    // Leaves the interface service.
    void OnDisable() override;

    // The fit of this canvas's reference resolution on a screen of width × height pixels.
    CanvasFit FitTo(float screenWidth, float screenHeight) const;
};

} // namespace engine
