#pragma once
// ChaseCamera: the vehicle package's camera. It follows a target in one of seven modes; the
// next-mode operation steps through the available modes in a fixed order and wraps to third
// person. Clearing the target leaves the camera where it is.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math_types.h"

#include <array>

namespace engine {

class Transform;

class ChaseCamera : public Component {
public:
    enum class Mode { thirdPerson, hood, wheel, fixed, cinematic, top, orbit };
    static constexpr int kModeCount = 7;

    // Third person: behind and above the target, trailing smoothly.
    float distance = 7.f;
    float height = 2.6f;
    float followSpeed = 5.f;   // how quickly the camera closes on its place (per second)
    float rotationSpeed = 4.f; // how quickly it turns to the target's heading (per second)
    float lookHeight = 1.f;    // the point looked at, above the target's origin
    // Hood and wheel: fixed on the vehicle, in the target's frame.
    Vector3 hoodOffset{0.f, 1.35f, 0.4f};
    Vector3 wheelOffset{1.25f, 0.45f, -0.4f};
    // Fixed: placed ahead beside the road; moves on once the target is this far away.
    float fixedDistance = 40.f;
    // Cinematic: slowly circling the target.
    float cinematicRadius = 9.f;
    float cinematicHeight = 2.f;
    float cinematicSpeed = 12.f; // degrees per second
    // Top: high above, looking down.
    float topHeight = 22.f;
    // Orbit: circling at a distance; orbitInput (degrees per second) turns it, e.g. from a drag.
    float orbitDistance = 9.f;
    float orbitHeight = 3.f;
    float orbitInput = 0.f;

    Mode mode() const { return mode_; }
    // Switches to a mode at once; an unavailable mode falls back to third person.
    void SetMode(Mode m);
    // The next available mode after the current one, in the order of Mode; after the last, third person.
    void NextMode();
    bool IsAvailable(Mode m) const { return available_[Index(m)]; }
    // Third person is always available.
    void SetAvailable(Mode m, bool available);

    Transform* target() const { return target_.get(); }
    // Follows `t` from now on (the camera then travels smoothly to its place).
    void SetTarget(Transform* t);
    // Stops following: the camera stays where it is.
    void ClearTarget() { target_ = nullptr; }

    // Moves the camera for its mode, after all movement of the frame.
    void LateUpdate() override;

private:
    static int Index(Mode m) { return static_cast<int>(m); }
    void Place(const Vector3& position, const Vector3& lookAt, bool smooth);

    Mode mode_ = Mode::thirdPerson;
    std::array<bool, kModeCount> available_{true, true, true, true, true, true, true};
    Ref<Transform> target_;
    float yaw_ = 0.f;   // third person heading, degrees
    float angle_ = 0.f; // cinematic and orbit angle, degrees
    Vector3 fixedSpot_{0.f};
    bool fixedPlaced_ = false;
};

} // namespace engine
