/*
 * Turns the player's vehicle entering a trigger volume into one step of the free-roam start. The
 * volume's kind picks the step, and other colliders are ignored. The follow camera only receives
 * flags here; the offset itself changes in its own update.
 */
#include "game/driving/cameras/camera_zoom_triger.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/driving/cameras/camera_follow.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/player_tag.h"
#include "game/driving/play/spawnpoint_container.h"

namespace game {

void CameraZoomTriger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Either object may be absent, so each case checks what it uses.
    InGameManager* manager = InGameManager::instance->get();
    CameraFollow* follow = CameraFollow::instance->get();
    switch (triggertype) {
    case TriggerType::startingTrigger:
        if (manager) manager->SetCameraFollowCamera();
        break;
    case TriggerType::rampEntryTrigger:
        if (follow) {
            // The first flag found set decides how the offset moves, so the flags of other phases
            // are cleared along with setting this one.
            follow->changeoffsetAtStartRampTrigger = true;
            follow->changeoffsetAtEndOfRampTrigger = false;
            follow->changeOffsetToCameraReadyToGo = false;
        }
        if (manager && manager->topSet) manager->topSet->SetActive(false);
        break;
    case TriggerType::rampExitTrigger:
        if (follow) {
            follow->changeoffsetAtEndOfRampTrigger = true;
            follow->changeoffsetAtStartRampTrigger = false;
        }
        if (manager && manager->freeRoamResetBtn) manager->freeRoamResetBtn->SetActive(false);
        break;
    case TriggerType::enableCityTrigger:
        if (manager && manager->spawnpointcontainer) manager->spawnpointcontainer->EnableCity();
        break;
    }
}

} // namespace game
