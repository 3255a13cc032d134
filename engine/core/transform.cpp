/*
 * Stores position, rotation and scale relative to the parent and works out world values by walking
 * up the parent chain, so a read costs more the deeper the object sits. Setters for world values
 * convert back to local ones through the parent. SetParent keeps parent_ and the parent's
 * children_ list in step, then lets the world refresh the active state.
 */
#include "engine/core/transform.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/world.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace engine {

Vector3 Transform::position() const {
    if (!parent_) return localPosition_;
    return Vector3(parent_->localToWorldMatrix() * Vector4(localPosition_, 1.f));
}

void Transform::SetPosition(const Vector3& p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

Quaternion Transform::rotation() const {
    return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the parent's inverse goes on the left. If the
    // parent already has rotation q, the local one becomes identity.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

// Scales multiply axis by axis and ignore rotation, so under a turned parent with uneven scale the
// result is only approximate.
Vector3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

Matrix4 Transform::localToWorldMatrix() const {
    // Applied right to left: scale, rotate, then move. With scale 2, no rotation and position (5,
    // 0, 0), the point (1, 0, 0) lands at (7, 0, 0) in the parent's space.
    Matrix4 local = glm::translate(Matrix4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                    glm::scale(Matrix4(1.f), localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1.f)); }

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    const Quaternion q = EulerToQuaternion(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, about the world's.
    if (space == Space::Self)
        localRotation_ = glm::normalize(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    const Vector3 dir = worldPoint - position();
    // A point this close gives no usable direction, so the rotation stays as it is.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    if (newParent && newParent->IsChildOf(*this)) return; // would make a cycle
    // The world pose has to be read before parent_ changes, since it is derived through the old
    // parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vec3::one;
        // A world scale of 6 under a parent scale of 2 becomes a local 3. An axis the parent
        // flattens to 0 gets 0 instead of a division by zero.
        localScale_ = Vector3(ps.x != 0 ? worldScale.x / ps.x : 0.f, ps.y != 0 ? worldScale.y / ps.y : 0.f,
                              ps.z != 0 ? worldScale.z / ps.z : 0.f);
    }
    // The new parent may differ in active state, which decides whether this subtree is active.
    if (GameObject* go = gameObject()) Engine::Current().world().RefreshActivation(*go);
}

Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject()->name != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed descent moves on to the next sibling: for "a/b" with two children named "a",
        // the second is searched if the first has no "b".
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    std::erase(siblings, this);
    // The index counts the siblings without this one. Among A, B, C, moving A to 1 gives B, A, C;
    // 2 or more, or a negative index, puts it last.
    if (index < 0 || index >= static_cast<int>(siblings.size()))
        siblings.push_back(this);
    else
        siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

} // namespace engine
