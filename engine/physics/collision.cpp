/*
 * Resolves ray hits and contacts to an object, preferring the rigid body's over the collider's
 * own.
 */
#include "engine/physics/collision.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Asked of the collider at each call, so the answer turns to nullptr once the collider is
// unregistered.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    return collider ? collider->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    Transform* t = transform();
    return t ? t->gameObject() : nullptr;
}

GameObject* Collision::gameObject() const {
    // Uses the body stored in the contact, not the collider's present one.
    if (rigidbody) return rigidbody->gameObject();
    return collider ? collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    GameObject* go = gameObject();
    return go ? go->transform() : nullptr;
}

} // namespace engine
