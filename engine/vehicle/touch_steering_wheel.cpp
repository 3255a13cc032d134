/*
 * Turns a finger's drag round the wheel's centre into a clamped turn angle and shows it as the
 * element's rotation. Update first follows or drops the holding finger, then looks for a new
 * press, then springs back if still free, so a press can take over in the very frame another
 * finger lets go. pointerId_ ties the wheel to one finger, and other fingers are ignored until it
 * lifts.
 */
#include "engine/vehicle/touch_steering_wheel.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/touch_button.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// A finger this close to the centre gives no usable angle: the wheel holds still.
constexpr float kDeadRadius = 4.f;

bool AngleAround(Vector2 centre, Vector2 point, float& degrees) {
    const Vector2 d = point - centre;
    // degrees stays untouched here, so the caller keeps its last good angle.
    if (glm::length(d) < kDeadRadius) return false;
    degrees = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
    return true;
}
} // namespace

void TouchSteeringWheel::Update() {
    const std::vector<Pointer>& pointers = Input::pointers();
    const Vector2 centre = RectTransform::LayoutOf(*gameObject()).CanvasRect().center();
    const float limit = std::max(maximumSteeringAngle, 0.f);
    if (held_) {
        const auto it =
            std::find_if(pointers.begin(), pointers.end(), [&](const Pointer& p) { return p.id == pointerId_; });
        if (it == pointers.end() || it->released || !it->down) {
            held_ = false;
            pointerId_ = -1;
        } else if (float now = 0.f; AngleAround(centre, it->position, now)) {
            // Canvas y points up, so a clockwise drag lowers the finger's angle.
            angle_ = Mathf::Clamp(angle_ - Mathf::DeltaAngle(lastPointerAngle_, now), -limit, limit);
            // Follows the finger even while the turn is clamped, so dragging back off the limit
            // acts at once.
            lastPointerAngle_ = now;
        }
    }
    if (!held_) {
        for (const Pointer& p : pointers)
            if (p.pressed && !p.released && PressLandsOn(*this, p.position)) {
                held_ = true;
                pointerId_ = p.id;
                // A press inside the dead radius has no angle, so 90 (straight up) serves as the
                // start of the drag.
                if (!AngleAround(centre, p.position, lastPointerAngle_)) lastPointerAngle_ = 90.f;
                break;
            }
    }
    if (!held_) angle_ = Mathf::MoveTowards(angle_, 0.f, std::max(releaseSpeed, 0.f) * Time::unscaledDeltaTime());
    Show();
}

void TouchSteeringWheel::OnDisable() {
    held_ = false;
    pointerId_ = -1;
    angle_ = 0.f;
    Show();
}

void TouchSteeringWheel::Show() { transform()->SetLocalRotation(EulerToQuaternion(Vector3(0.f, 0.f, -angle_))); }

} // namespace engine
