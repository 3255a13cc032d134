#include "engine/ui/scroll_rect.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/internal/ui_system.h"
#include "engine/ui/rect_transform.h"

#include <glm/geometric.hpp>

namespace engine {

namespace {

// How far a rectangle [min, max] on one axis must move to lie within the viewport [vmin, vmax]:
// a short one sits at the start, a long one may not leave a gap at either end.
float Correction(float min, float max, float vmin, float vmax, bool startAtMax) {
    if (max - min <= vmax - vmin) return startAtMax ? vmax - max : vmin - min;
    if (min > vmin) return vmin - min;
    if (max < vmax) return vmax - max;
    return 0.f;
}

} // namespace

void ScrollRect::OnDisable() {
    pointerId_ = -1;
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    if (!content) return;
    FollowPointer();
    ClampContent();
}

void ScrollRect::FollowPointer() {
    const auto& pointers = Input::pointers();
    if (pointerId_ < 0) {
        const Rect view = RectTransform::LayoutOf(*gameObject()).CanvasRect();
        for (const Pointer& p : pointers) {
            if (!p.pressed || !view.Contains(p.position)) continue;
            // Only a press that landed in the list: a popup drawn over it keeps its own presses.
            Graphic* hit = Engine::Current().Service<UiSystem>().Raycast(p.position);
            if (!hit || !hit->transform()->IsChildOf(*transform())) continue;
            pointerId_ = p.id;
            pressPoint_ = lastPoint_ = p.position;
            dragging_ = false;
            break;
        }
        return;
    }
    const Pointer* pointer = nullptr;
    for (const Pointer& p : pointers)
        if (p.id == pointerId_) pointer = &p;
    if (!pointer || !pointer->down) {
        pointerId_ = -1;
        dragging_ = false;
        return;
    }
    if (!dragging_ && glm::length(pointer->position - pressPoint_) > dragThreshold) {
        dragging_ = true;
        lastPoint_ = pressPoint_; // the list catches up with the finger's whole travel
        Engine::Current().Service<UiSystem>().CancelClick(pointerId_);
        if (onBeginDrag) onBeginDrag();
    }
    if (dragging_) MoveContent(pointer->position - lastPoint_);
    lastPoint_ = pointer->position;
}

void ScrollRect::MoveContent(Vector2 canvasDelta) {
    const GameObject* parent = content->gameObject()->parentObject();
    if (!parent) return;
    const Vector2 scale = RectTransform::LayoutOf(*parent).frame.scale;
    if (horizontal && scale.x != 0.f) content->anchoredPosition.x += canvasDelta.x / scale.x;
    if (vertical && scale.y != 0.f) content->anchoredPosition.y += canvasDelta.y / scale.y;
}

void ScrollRect::ClampContent() {
    if (!content) return;
    const Rect view = RectTransform::LayoutOf(*gameObject()).CanvasRect();
    const Rect list = RectTransform::LayoutOf(*content->gameObject()).CanvasRect();
    // Horizontal lists start at the left, vertical ones at the top.
    const Vector2 shift{horizontal ? Correction(list.min.x, list.max.x, view.min.x, view.max.x, false) : 0.f,
                        vertical ? Correction(list.min.y, list.max.y, view.min.y, view.max.y, true) : 0.f};
    if (shift.x != 0.f || shift.y != 0.f) MoveContent(shift);
}

} // namespace engine
