#pragma once
// CarFrame: a car's world matrix and rotation worked out once for the frame's traffic checks and
// driving step (nothing moves the car between them), so that the ray origins mounted on the car
// read their world pose without walking up the hierarchy again each. The sums are the Transform's own, in the same
// order, so the poses are the same to the bit; a part not mounted straight on the car reads its pose from its
// Transform.
#include "engine/core/transform.h"

namespace game::traffic {

class CarFrame {
public:
    explicit CarFrame(const engine::Transform& car)
        : car_(&car), world_(car.localToWorldMatrix()), rotation_(car.rotation()) {}

    // World position of `part`, as part.position() gives it.
    engine::Vector3 PositionOf(const engine::Transform& part) const {
        if (part.parent() != car_) return part.position();
        return engine::Vector3(world_ * engine::Vector4(part.localPosition(), 1.f));
    }
    // World rotation of `part`, as part.rotation() gives it.
    engine::Quaternion RotationOf(const engine::Transform& part) const {
        if (part.parent() != car_) return part.rotation();
        return glm::normalize(rotation_ * part.localRotation());
    }
    // A world point in the car's own space, as car.InverseTransformPoint(point) gives it.
    engine::Vector3 InverseTransformPoint(const engine::Vector3& point) const {
        return engine::Vector3(glm::inverse(world_) * engine::Vector4(point, 1.f));
    }
    // The car's own rotation.
    const engine::Quaternion& rotation() const { return rotation_; }

private:
    const engine::Transform* car_;
    engine::Matrix4 world_;
    engine::Quaternion rotation_;
};

} // namespace game::traffic
