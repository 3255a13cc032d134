#pragma once
// What contacts and ray casts report: the hit point, the surface normal and the objects involved.
#include "engine/math/math_types.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// The nearest hit of a ray cast.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr; // valid for the frame of the cast

    // The rigid body the collider belongs to, or nullptr for a static collider.
    Rigidbody* rigidbody() const;
    // The rigid body's transform when the collider belongs to one, else the collider's own.
    Transform* transform() const;
    GameObject* gameObject() const;
};

// One point of a solid contact.
struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f}; // from the other object towards this one
    float separation = 0.f;
};

// A solid contact that has just begun, as seen by one of the two objects.
struct Collision {
    Collider* collider = nullptr;   // the other object's collider
    Rigidbody* rigidbody = nullptr; // the other object's rigid body (nullptr when static)
    Collider* thisCollider = nullptr;
    Vector3 relativeVelocity{0.f}; // the other's velocity minus this one's, at the first contact
    ContactPoint contact;

    // The other object: its rigid body's object when it has one, else the collider's.
    GameObject* gameObject() const;
    Transform* transform() const;
};

} // namespace engine
