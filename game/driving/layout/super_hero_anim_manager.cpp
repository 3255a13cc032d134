/*
 * Passes the design-time pose number to the object's animator once at start; without an animator
 * nothing happens.
 */
#include "game/driving/layout/super_hero_anim_manager.h"

#include "engine/core/game_object.h"

namespace game {

void SuperHeroAnimManager::Start() {
    superheroAnimController = gameObject()->GetComponent<engine::Animator>();
    if (engine::Animator* animator = superheroAnimController.get()) animator->SetInteger("anim", animCount);
}

} // namespace game
