#pragma once
// Colliders: the shapes physics sees. A collider below a Rigidbody moves with that body (its
// solid shapes form the body's shape); a collider with no Rigidbody above it is static, and code
// that moves its object moves it in physics too. A trigger reports entries and blocks nothing.
#include "engine/core/component.h"
#include "engine/math/math_types.h"

#include <cstdint>

namespace engine {

class Rigidbody;
struct ColliderNative;

class Collider : public Component {
public:
    enum class Kind { Box, Sphere, Capsule };

    bool isTrigger = false;
    Vector3 center{0.f}; // shape centre in the object's local frame

    ~Collider() override;
    virtual Kind kind() const = 0;

    // The rigid body this collider moves with, or nullptr while it is static or not registered.
    Rigidbody* attachedRigidbody() const;
    // True while physics knows the collider (its object active and the collider enabled).
    bool registered() const { return native_ != nullptr; }

    // Registers the collider with the physics world.
    void OnEnable() override;
    // Unregisters it: its contacts stop at once.
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    ColliderNative* native_ = nullptr; // owned by the PhysicsWorld
};

// An axis-aligned box in the object's frame.
class BoxCollider : public Collider {
public:
    Vector3 size{1.f};
    Kind kind() const override { return Kind::Box; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    Kind kind() const override { return Kind::Sphere; }
};

// A capsule along the object's x (0), y (1) or z (2) axis; height includes the two caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;
    int direction = 1;
    Kind kind() const override { return Kind::Capsule; }
};

} // namespace engine
