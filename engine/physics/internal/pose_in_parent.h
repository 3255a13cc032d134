#pragma once
// PoseInParent: a body's Transform read and set in world space through its parent's pose, worked
// out once for the reads and writes physics makes in a row (the parent does not move meanwhile).
// The sums are the Transform's own, in the same order, so every pose is the same to the bit as
// reading and setting the Transform directly; a body with no parent is read and set as it is.
#include "engine/core/transform.h"

namespace engine {

class PoseInParent {
public:
    explicit PoseInParent(Transform& t) : t_(t), parent_(t.parent()) {
        if (!parent_) return;
        world_ = parent_->localToWorldMatrix();
        rotation_ = parent_->rotation();
    }

    // As t.position().
    Vector3 position() const {
        return parent_ ? Vector3(world_ * Vector4(t_.localPosition(), 1.f)) : t_.localPosition();
    }
    // As t.rotation().
    Quaternion rotation() const {
        return parent_ ? glm::normalize(rotation_ * t_.localRotation()) : t_.localRotation();
    }
    // As t.SetPosition(p).
    void SetPosition(const Vector3& p) {
        if (!parent_) {
            t_.SetLocalPosition(p);
            return;
        }
        if (!inverseKnown_) {
            inverse_ = glm::inverse(world_);
            inverseKnown_ = true;
        }
        t_.SetLocalPosition(Vector3(inverse_ * Vector4(p, 1.f)));
    }
    // As t.SetRotation(q).
    void SetRotation(const Quaternion& q) { t_.SetLocalRotation(parent_ ? glm::inverse(rotation_) * q : q); }

private:
    Transform& t_;
    const Transform* parent_;
    Matrix4 world_{1.f};
    Matrix4 inverse_{1.f};
    Quaternion rotation_{1.f, 0.f, 0.f, 0.f};
    bool inverseKnown_ = false;
};

} // namespace engine
