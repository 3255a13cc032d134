/*
 * Works out where an interface element lies on the canvas from its anchors and its parent's
 * layout. LayoutOf takes the size and anchor reference from PlacementOf, which calls LayoutOf on
 * the parent, so the two recurse upwards until an object with a Canvas or without a parent.
 * Nothing is cached: a query walks the chain again and sees current values, at a cost that grows
 * with depth.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>

namespace engine {

namespace {

struct Placement {
    UiLayout parent;      // the parent's layout
    Vector2 anchorRef{0}; // the anchors' reference point in the parent's local units
    Vector2 size{0};
};

constexpr Vector2 kReference{1920.f, 1080.f};

// The root's local origin is its bottom-left corner, not a pivot, and its frame is the identity,
// so its local units are canvas units.
UiLayout RootLayout(const GameObject& object) {
    UiLayout root;
    const Canvas* canvas = object.GetComponent<Canvas>();
    root.localRect = {{0.f, 0.f}, canvas ? canvas->referenceResolution : kReference};
    return root;
}

// For a parent spanning 0 to 1920, anchors 0 and 1, sizeDelta -100 and pivot 0.5 give a width of
// 1820 and a reference point of 960.
Placement PlacementOf(const GameObject& object, const RectTransform* rt) {
    Placement p;
    const GameObject* parent = object.parentObject();
    p.parent = parent ? RectTransform::LayoutOf(*parent) : RootLayout(object);
    const Rect& pr = p.parent.localRect;
    const Vector2 parentSize = pr.size();
    const Vector2 anchorMin = rt ? rt->anchorMin : Vector2{0.f};
    const Vector2 anchorMax = rt ? rt->anchorMax : Vector2{1.f};
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f};
    const Vector2 lo = pr.min + anchorMin * parentSize;
    const Vector2 hi = pr.min + anchorMax * parentSize;
    p.size = (hi - lo) + (rt ? rt->sizeDelta : Vector2{0.f});
    p.anchorRef = lo + (hi - lo) * pivot;
    return p;
}

} // namespace

Rect UiLayout::CanvasRect() const {
    const Vector2 a = frame.Apply(localRect.min);
    const Vector2 b = frame.Apply(localRect.max);
    return {glm::min(a, b), glm::max(a, b)};
}

UiLayout RectTransform::LayoutOf(const GameObject& object) {
    if (object.GetComponent<Canvas>()) return RootLayout(object);
    const RectTransform* rt = object.GetComponent<RectTransform>();
    const Placement p = PlacementOf(object, rt);
    const Vector2 pivot = rt ? rt->pivot : Vector2{0.5f};
    const Vector3 scale = object.transform()->localScale();
    const Vector2 pivotInParent = p.anchorRef + (rt ? rt->anchoredPosition : Vector2{0.f});
    UiLayout layout;
    // Puts the pivot at the local origin: pivot 0.25 and width 200 give -50 to 150.
    layout.localRect = {-pivot * p.size, (Vector2{1.f} - pivot) * p.size};
    layout.frame.origin = p.parent.frame.Apply(pivotInParent);
    // The element's own scale enters only here, after its origin is set, so scaling leaves the
    // pivot in place.
    layout.frame.scale = p.parent.frame.scale * Vector2{scale.x, scale.y};
    return layout;
}

void RectTransform::Stretch() {
    anchorMin = {0.f, 0.f};
    anchorMax = {1.f, 1.f};
    sizeDelta = {0.f, 0.f};
    anchoredPosition = {0.f, 0.f};
}

Vector2 RectTransform::size() const { return PlacementOf(*gameObject(), this).size; }

Vector2 RectTransform::position() const { return LayoutOf(*gameObject()).frame.origin; }

void RectTransform::SetPosition(Vector2 canvasPoint) {
    const Placement p = PlacementOf(*gameObject(), this);
    const UiFrame& parent = p.parent.frame;
    for (int axis = 0; axis < 2; ++axis) {
        if (parent.scale[axis] == 0.f) continue;
        // Inverts the placement in LayoutOf: with parent origin 100, scale 2 and reference point
        // 50, canvas 300 is 100 in the parent, so the anchored position becomes 50.
        const float inParent = (canvasPoint[axis] - parent.origin[axis]) / parent.scale[axis];
        anchoredPosition[axis] = inParent - p.anchorRef[axis];
    }
}

Rect RectTransform::canvasRect() const { return LayoutOf(*gameObject()).CanvasRect(); }

} // namespace engine
