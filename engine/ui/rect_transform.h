#pragma once
// RectTransform: the rectangle of an interface element inside its parent — anchors, pivot,
// anchored position and size — next to the object's core Transform, whose local scale (x, y)
// still applies. An element's "world" position is its pivot in canvas units (1920×1080
// reference, origin bottom-left); its "local" position is its anchored position.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

namespace engine {

class GameObject;

// An axis-aligned rectangle.
struct Rect {
    Vector2 min{0.f};
    Vector2 max{0.f};
    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    bool Contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool HasArea() const { return max.x > min.x && max.y > min.y; }
};

// Where an element sits in canvas units: canvas point = origin + scale * local point, where local
// points are measured from the element's pivot in its own (unscaled) units.
struct UiFrame {
    Vector2 origin{0.f};
    Vector2 scale{1.f};
    Vector2 Apply(Vector2 local) const { return origin + scale * local; }
};

struct UiLayout {
    UiFrame frame;
    Rect localRect; // the element's rectangle relative to its own pivot
    // The rectangle in canvas units (corners ordered even under a negative scale).
    Rect CanvasRect() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f}; // fraction of the parent's rectangle
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0.f, 0.f}; // pivot relative to the anchors' reference point
    Vector2 sizeDelta{100.f, 100.f};    // size beyond the anchors' span (the size when anchors meet)
    Vector2 pivot{0.5f, 0.5f};          // fraction of the own rectangle

    // Anchors at both corners of the parent with no margin: fills the parent.
    void Stretch();
    // The rectangle's size in its own units (before scale).
    Vector2 size() const;
    // The pivot in canvas units.
    Vector2 position() const;
    // Moves the pivot to a canvas point by changing the anchored position (axes whose parent
    // scale is 0 cannot be placed and stay as they are).
    void SetPosition(Vector2 canvasPoint);
    Vector2 localPosition() const { return anchoredPosition; }
    void SetLocalPosition(Vector2 p) { anchoredPosition = p; }
    // The element's rectangle in canvas units, scale included.
    Rect canvasRect() const;

    // Layout of any object in an interface tree. An object without a RectTransform fills its
    // parent; an object with a Canvas is a root covering the canvas's reference resolution.
    static UiLayout LayoutOf(const GameObject& object);
};

} // namespace engine
