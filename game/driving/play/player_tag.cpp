/*
 * Compares tags, first on the collider's own object and then on its rigid body's; a null object or
 * a missing body counts as not the player.
 */
#include "game/driving/play/player_tag.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

bool IsPlayer(const engine::GameObject* object) { return object && object->CompareTag(kPlayerTag); }

bool IsPlayer(const engine::Collider& collider) {
    if (IsPlayer(collider.gameObject())) return true;
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return body && IsPlayer(body->gameObject());
}

} // namespace game
