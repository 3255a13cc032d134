#pragma once
// MountFrame: a body's world matrix and rotation worked out once for the parts mounted straight on
// it (its wheels), which read their world pose from it instead of walking up the hierarchy each.
// The sums are the Transform's own, in the same order, so every pose is the same to the bit; a
// part mounted further down reads its pose from its Transform.
#include "engine/core/transform.h"

namespace engine {

class MountFrame {
public:
    explicit MountFrame(const Transform& body)
        : body_(&body), world_(body.localToWorldMatrix()), rotation_(body.rotation()) {}

    // As part.position().
    Vector3 PositionOf(const Transform& part) const {
        if (part.parent() != body_) return part.position();
        return Vector3(world_ * Vector4(part.localPosition(), 1.f));
    }
    // As part.rotation().
    Quaternion RotationOf(const Transform& part) const {
        if (part.parent() != body_) return part.rotation();
        return glm::normalize(rotation_ * part.localRotation());
    }

private:
    const Transform* body_;
    Matrix4 world_;
    Quaternion rotation_;
};

} // namespace engine
