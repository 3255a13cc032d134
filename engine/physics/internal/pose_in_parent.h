#pragma once
// PoseInParent: a body's Transform read and set in world space through its parent's pose, worked
// out once for the reads and writes physics makes in a row (the parent does not move meanwhile).
// The sums are the Transform's own, in the same order, so every pose is the same to the bit as
// reading and setting the Transform directly; a body with no parent is read and set as it is.
#include "engine/core/transform.h"

#include <cstring>

namespace engine {

// The inverse of a parent's world matrix, kept with the matrix it was worked out from: a body's
// parent (a car's spawn root) mostly stays put, and the same matrix has the same inverse.
struct ParentInverse {
    Matrix4 world{1.f};
    Matrix4 inverse{1.f};
    bool known = false;
};

class PoseInParent {
public:
    // `kept` (optional, not owned) carries the parent's inverse from one use to the next.
    explicit PoseInParent(Transform& t, ParentInverse* kept = nullptr) : t_(t), parent_(t.parent()), kept_(kept) {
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
            // Bit for bit the same matrix: its inverse is the one worked out before.
            if (kept_ && kept_->known && std::memcmp(&kept_->world, &world_, sizeof(Matrix4)) == 0) {
                inverse_ = kept_->inverse;
            } else {
                inverse_ = glm::inverse(world_);
                if (kept_) *kept_ = {world_, inverse_, true};
            }
            inverseKnown_ = true;
        }
        t_.SetLocalPosition(Vector3(inverse_ * Vector4(p, 1.f)));
    }
    // As t.SetRotation(q).
    void SetRotation(const Quaternion& q) { t_.SetLocalRotation(parent_ ? glm::inverse(rotation_) * q : q); }

private:
    Transform& t_;
    const Transform* parent_;
    ParentInverse* kept_;
    Matrix4 world_{1.f};
    Matrix4 inverse_{1.f};
    Quaternion rotation_{1.f, 0.f, 0.f, 0.f};
    bool inverseKnown_ = false;
};

} // namespace engine
