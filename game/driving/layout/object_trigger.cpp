/*
 * Pays score through the play-scene manager when the player's vehicle touches the object. Solid
 * contacts and trigger entries arrive by separate callbacks that share Pay, and pedestrians may be
 * knocked down on the way.
 */
#include "game/driving/layout/object_trigger.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/player_tag.h"
#include "game/menus/mode_select_manager.h"

namespace game {

using Mode = ModeSelectManager::ModeType;

void ObjectTrigger::Pay() {
    if (InGameManager* manager = InGameManager::instance->get()) {
        manager->IncrementScore(scoreForThisObj);
        manager->EnablePointsText();
    }
}

void ObjectTrigger::OnCollisionEnter(engine::Collision& collision) {
    // The flag guards solid hits only; trigger entries never read or set it.
    if (isFirstTimeHit || !IsPlayer(collision.gameObject())) return;
    Pay();
    isFirstTimeHit = true;
}

void ObjectTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (isCharacter) {
        // In other modes a pedestrian stays standing and pays again on each entry.
        const Mode mode = ModeSelectManager::modetype;
        if (mode == Mode::Levels) KnockDown(false);
        if (mode == Mode::freeRoam) KnockDown(true);
    }
    Pay();
}

void ObjectTrigger::KnockDown(bool stopWalking) {
    // No collider stays on, so the fallen pedestrian pays no second time before it goes.
    for (engine::Collider* collider : gameObject()->GetComponents<engine::Collider>())
        collider->SetEnabled(false);
    if (auto* animator = gameObject()->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);
    // In Levels the flag is false, so the NavAgent stays enabled until the object is destroyed.
    if (stopWalking)
        if (auto* agent = gameObject()->GetComponent<engine::NavAgent>()) agent->SetEnabled(false);
    engine::Destroy(gameObject(), 2.f);
}

} // namespace game
