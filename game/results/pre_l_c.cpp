/*
 * Judges a drive after a short delay and opens the matching popup. The outcome travels to the
 * level-complete page through two statics, `freeRoamLoose` and InGameManager::FinalScore, which
 * must be set before either button loads that scene.
 */
#include "game/results/pre_l_c.h"

#include "engine/core/scene_manager.h"
#include "game/driving/play/in_game_manager.h"
#include "game/state/sound_manager.h"

#include <string>

namespace game {

engine::AppStatic<bool> PreLC::freeRoamLoose(false);

void PreLC::Awake() { Invoke(&PreLC::EnablePopup, kDecisionDelay); }

void PreLC::EnablePopup() {
    // The play scene always carries its controller; without one there is no drive to judge.
    InGameManager* drive = InGameManager::instance->get();
    if (!drive) return;
    // Reaching the target exactly is a win: with a target of 500, a score of 499 loses and 500
    // wins.
    if (drive->score < drive->reachTargetScore)
        EnableLoosePopup();
    else
        EnableCongratsPopup();
}

void PreLC::EnableCongratsPopup() {
    if (auto* popup = congratsPopup.get()) popup->SetActive(true);
    InGameManager* drive = InGameManager::instance->get();
    if (auto* text = congratsPriceText.get()) text->text = std::to_string(drive ? drive->reachTargetScore : 0);
    // The popup shows the target, but the payout is later built from the score itself.
    InGameManager::FinalScore = drive ? drive->score : 0;
}

void PreLC::EnableLoosePopup() {
    if (auto* popup = loosePopup.get()) popup->SetActive(true);
    freeRoamLoose = true;
    if (auto* text = loosePriceText.get()) text->text = "0";
    InGameManager::FinalScore = 0;
}

void PreLC::CollectBtnCicked() {
    SoundManager::Click();
    engine::SceneManager::LoadScene("LevelComplete");
}

void PreLC::OkayBtnClicked() {
    SoundManager::Click();
    engine::SceneManager::LoadScene("LevelComplete");
}

} // namespace game
