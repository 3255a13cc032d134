/*
 * Places a camera around a moving target once a frame, with a separate rule for each mode. Most
 * modes go through Place, which can ease the position but aims at once, while hood and wheel copy
 * the target's pose rigidly. SetMode and SetTarget restart the heading and the fixed spot; the
 * circling angle carries over.
 */
#include "engine/vehicle/chase_camera.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"

#include <cmath>

namespace engine {

namespace {
// Heading of a transform in degrees, from its forward vector (Euler yaw folds badly near poles).
float Heading(const Transform& t) {
    const Vector3 f = t.forward();
    return std::atan2(f.x, f.z) * Mathf::Rad2Deg;
}
// The inverse of Heading: 0 points along +z and 90 along +x.
Vector3 Flat(float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    return Vector3(std::sin(r), 0.f, std::cos(r));
}
} // namespace

void ChaseCamera::SetMode(Mode m) {
    mode_ = IsAvailable(m) ? m : Mode::thirdPerson;
    fixedPlaced_ = false;
    if (Transform* t = target_.get()) yaw_ = Heading(*t);
}

void ChaseCamera::NextMode() {
    // Searches only the modes after the current one: from hood, with wheel unavailable, it picks
    // fixed.
    for (int i = Index(mode_) + 1; i < kModeCount; ++i)
        if (available_[i]) {
            SetMode(static_cast<Mode>(i));
            return;
        }
    SetMode(Mode::thirdPerson);
}

void ChaseCamera::SetAvailable(Mode m, bool available) {
    // SetMode falls back to this mode, so it must stay available.
    if (m == Mode::thirdPerson) return;
    available_[Index(m)] = available;
    if (!available && mode_ == m) SetMode(Mode::thirdPerson);
}

void ChaseCamera::SetTarget(Transform* t) {
    target_ = t;
    fixedPlaced_ = false;
    if (t) yaw_ = Heading(*t);
}

void ChaseCamera::Place(const Vector3& position, const Vector3& lookAt, bool smooth) {
    Transform* self = transform();
    Vector3 p = position;
    if (smooth) {
        // The exponential makes the easing independent of frame length: two half steps close the
        // same share as one whole step. At speed 5 and 0.02 s, k is about 0.095.
        const float k = 1.f - std::exp(-followSpeed * Time::deltaTime());
        p = self->position() + (position - self->position()) * k;
    }
    self->SetPosition(p);
    self->LookAt(lookAt);
}

void ChaseCamera::LateUpdate() {
    Transform* t = target_.get();
    if (!t) return; // no target: stay where we are
    const float dt = Time::deltaTime();
    const Vector3 at = t->position();
    const Vector3 look = at + Vector3(0.f, lookHeight, 0.f);
    switch (mode_) {
    case Mode::thirdPerson: {
        yaw_ = Mathf::LerpAngle(yaw_, Heading(*t), 1.f - std::exp(-rotationSpeed * dt));
        Place(at - Flat(yaw_) * distance + Vector3(0.f, height, 0.f), look, true);
        break;
    }
    case Mode::hood:
        transform()->SetPosition(t->TransformPoint(hoodOffset));
        transform()->SetRotation(t->rotation());
        break;
    case Mode::wheel:
        transform()->SetPosition(t->TransformPoint(wheelOffset));
        transform()->SetRotation(t->rotation());
        break;
    case Mode::fixed: {
        // At distance 40 a new spot is about 21 units from a level car (20 ahead, 6 aside, 2 up),
        // so it holds while the car drives past. A distance under about 7.3 would move the spot
        // every frame.
        if (!fixedPlaced_ || glm::length(at - fixedSpot_) > fixedDistance) {
            // A spot ahead of the car and off to the side, so it drives past.
            fixedSpot_ = at + Flat(Heading(*t)) * (fixedDistance * 0.5f) + t->right() * 6.f + Vector3(0.f, 2.f, 0.f);
            fixedPlaced_ = true;
        }
        Place(fixedSpot_, look, false);
        break;
    }
    case Mode::cinematic:
        angle_ = Mathf::Repeat(angle_ + cinematicSpeed * dt, 360.f);
        Place(at + Flat(angle_) * cinematicRadius + Vector3(0.f, cinematicHeight, 0.f), look, true);
        break;
    case Mode::top:
        // The small z offset keeps the view from being exactly vertical, where a vertical up
        // vector leaves the roll undefined.
        Place(at + Vector3(0.f, topHeight, -0.01f), at, true);
        break;
    case Mode::orbit:
        angle_ = Mathf::Repeat(angle_ + orbitInput * dt, 360.f);
        // Adding 180 starts the orbit behind the target: heading 90 with angle 0 gives 270, along
        // -x.
        Place(at + Flat(Heading(*t) + 180.f + angle_) * orbitDistance + Vector3(0.f, orbitHeight, 0.f), look, true);
        break;
    }
}

} // namespace engine
