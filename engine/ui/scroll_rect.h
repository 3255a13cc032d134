#pragma once
// ScrollRect: a viewport (its own element) over a larger content element that the player drags
// along x and/or y. The content is held within the viewport's bounds after every frame — no gap
// opens before its first or after its last item — whatever moved it (a drag, a tween, code).
// A drag that starts on a button in the list takes over the press, so letting go clicks nothing.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <functional>

namespace engine {

class RectTransform;

class ScrollRect : public Component {
public:
    Ref<RectTransform> content; // a child (or deeper) of this element; not owned
    bool horizontal = true;
    bool vertical = false;
    float dragThreshold = 20.f; // canvas units a press travels before it counts as a drag
    // Called when a press becomes a drag (a page stops its own scroll animation here, so the
    // player's hand wins over a scroll in flight).
    std::function<void()> onBeginDrag;

    // Follows a drag of the press that started on the viewport, then keeps the content within bounds.
    void LateUpdate() override;
    // A deactivated list forgets its drag.
    void OnDisable() override;

    // Moves the content (on the scrolled axes) so that it covers the viewport from its start, and
    // reaches the viewport's far end when it is longer than the viewport.
    void ClampContent();
    // A press is being dragged right now.
    bool dragging() const { return dragging_; }

private:
    void FollowPointer();
    void MoveContent(Vector2 canvasDelta);

    int pointerId_ = -1; // the press being followed, -1 when none
    bool dragging_ = false;
    Vector2 pressPoint_{0.f};
    Vector2 lastPoint_{0.f};
};

} // namespace engine
