/*
 * Turns the player's vehicle entering a trigger volume into a game reaction, chosen first by the
 * current mode and then by themetype. OnTriggerEnter filters and dispatches, and CareerReaction
 * handles the modes played as career levels. Scene loads and the move into a map run later through
 * Invoke, so driving goes on for 2 or 3 seconds in between. The manager, cues and camera control
 * are looked up at each use and checked for null, so a scene may lack them.
 */
#include "game/driving/layout/base_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/collider.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/play/drive_cues.h"
#include "game/driving/play/drive_text.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/player_tag.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums_manager.h"

#include <string>

namespace game {

using Mode = ModeSelectManager::ModeType;

void BaseTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    switch (ModeSelectManager::modetype.get()) {
    case Mode::freeRoam:
        if (themetype == ThemeType::freeRoamCheckpointTrigger) {
            if (SpawnpointContainer* map = SpawnpointContainer::instance->get()) map->SetNextFreeRoamCheckpoint();
        } else {
            // Any kind other than the checkpoint ends up here; the four map kinds also move the
            // vehicle once the delay is over.
            Invoke(&BaseTrigger::ChangeCameraScript, 3.f);
        }
        break;
    case Mode::Levels:
    case Mode::specialEvent: // a special event is a career level: it can be finished and failed
        CareerReaction();
        break;
    case Mode::multiplayer:
        // Multiplayer reacts to finish and fail volumes only, and a fail loads its page without
        // looking at the level number.
        if (themetype == ThemeType::levelComplete) Invoke(&BaseTrigger::LevelComplete, 2.f);
        if (themetype == ThemeType::levelFail) Invoke(&BaseTrigger::LoadLevelFail, 2.f);
        break;
    }
}

void BaseTrigger::CareerReaction() {
    InGameManager* manager = InGameManager::instance->get();
    switch (themetype) {
    case ThemeType::levelComplete:
        // The manager can exist without level data, so both are checked before the confetti.
        if (manager && manager->myLevelData) manager->myLevelData->EnableConfettiParticles();
        if (DriveCues* cues = DriveCues::instance->get()) cues->Finish();
        Invoke(&BaseTrigger::LevelComplete, 2.f);
        break;
    case ThemeType::levelCheckpointTrigger:
        if (manager && manager->myLevelData) manager->myLevelData->SetNextCheckpoint();
        if (DriveCues* cues = DriveCues::instance->get()) cues->CheckpointPassed();
        break;
    case ThemeType::levelFail: {
        // Without a manager the stored level number decides. Level 2 still reaches the fail page
        // then, while level 3 does nothing, since the pre-fail step belongs to the manager.
        const int level = manager ? manager->PlayedLevelNumber() : GameEnumsManager::currentLevelNumber.get();
        if (level == 1 || level == 2) {
            // The first two levels give no extra chance: the camera lets the vehicle go, then the fail page.
            if (ChaseCameraControl* chase = ChaseCameraControl::instance->get()) chase->SetCameraTargetToNull();
            Invoke(&BaseTrigger::LoadLevelFail, 2.f);
        } else if (manager) {
            manager->EnablePrelevelFail();
        }
        break;
    }
    default:
        break;
    }
}

void BaseTrigger::ChangeCameraScript() {
    InGameManager* manager = InGameManager::instance->get();
    // Leaving before the collider is switched off keeps the gate able to fire again when there was
    // no manager to act.
    if (!manager) return;
    if (auto* page = manager->missionPage.get()) page->SetActive(true);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false); // the gate fires once
    if (auto* text = manager->missionSecondsTxt.get()) text->text = drive_text::FloatText(manager->seconds);
    if (auto* text = manager->missionRewardsTxt.get()) text->text = std::to_string(manager->reachTargetScore);
    manager->SetSmoothFollowCamera();
    // Other kinds leave the vehicle where it is, with the page open and the camera already
    // switched.
    switch (themetype) {
    case ThemeType::City1:
        manager->SetPlayerToCity1SpawnPoint();
        break;
    case ThemeType::City2:
        manager->SetPlayerToCity2SpawnPoint();
        break;
    case ThemeType::Snow:
        manager->SetPlayerToSnowSpawnpoint();
        break;
    case ThemeType::Desert:
        manager->SetPlayerToDesertSpawnPoint();
        break;
    default:
        break;
    }
}

void BaseTrigger::LevelComplete() { engine::SceneManager::LoadScene("LevelComplete"); }

void BaseTrigger::LoadLevelFail() { engine::SceneManager::LoadScene("LevelFail"); }

} // namespace game
