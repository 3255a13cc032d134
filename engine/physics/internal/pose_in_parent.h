#pragma once
// PoseInParent: a body's Transform read and set in world space through its parent's pose, worked
// out once for the reads and writes physics makes in a row (the parent does not move meanwhile).
// The sums are the Transform's own, in the same order, so every pose is the same to the bit as
// reading and setting the Transform directly; a body with no parent is read and set as it is.
#include "engine/core/transform.h"
#include "engine/physics/internal/local_pose_chain.h"

namespace engine {

// A parent's world matrix, rotation and (once asked for) the matrix's inverse, kept with the local
// poses of the parent and its ancestors they were worked out from: a body's parent (a car's spawn
// root) mostly stays put, and the same local poses, bit for bit, give the same matrices.
class ParentPose {
public:
    // Whether `parent` and its ancestors hold, bit for bit, the local poses last noted.
    bool Holds(const Transform& parent) const { return known && chain_.Matches(parent); }
    // Notes the chain from `parent` up to its root; one deeper than the chain keeps is never held.
    void Note(const Transform& parent) {
        chain_.Note(parent);
        known = chain_.complete();
        inverseKnown = false;
    }

    Matrix4 world{1.f};
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    Matrix4 inverse{1.f};
    bool known = false;
    bool inverseKnown = false;

private:
    LocalPoseChain chain_;
};

class PoseInParent {
public:
    // `kept` (optional, not owned) carries the parent's pose from one use to the next.
    explicit PoseInParent(Transform& t, ParentPose* kept = nullptr) : t_(t), parent_(t.parent()), kept_(kept) {
        if (!parent_) return;
        if (kept_ && kept_->Holds(*parent_)) {
            world_ = kept_->world;
            rotation_ = kept_->rotation;
            if (kept_->inverseKnown) {
                inverse_ = kept_->inverse;
                inverseKnown_ = true;
            }
            return;
        }
        world_ = parent_->localToWorldMatrix();
        rotation_ = parent_->rotation();
        if (!kept_) return;
        kept_->Note(*parent_);
        kept_->world = world_;
        kept_->rotation = rotation_;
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
            if (kept_ && kept_->known) {
                kept_->inverse = inverse_;
                kept_->inverseKnown = true;
            }
        }
        t_.SetLocalPosition(Vector3(inverse_ * Vector4(p, 1.f)));
    }
    // As t.SetRotation(q).
    void SetRotation(const Quaternion& q) { t_.SetLocalRotation(parent_ ? glm::inverse(rotation_) * q : q); }

private:
    Transform& t_;
    const Transform* parent_;
    ParentPose* kept_;
    Matrix4 world_{1.f};
    Matrix4 inverse_{1.f};
    Quaternion rotation_{1.f, 0.f, 0.f, 0.f};
    bool inverseKnown_ = false;
};

} // namespace engine
