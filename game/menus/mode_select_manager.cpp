/*
 * Turns the mode page's buttons into a stored game mode and a scene change. The mode lives in a
 * static, so it outlasts this page and can be read by the scenes that follow.
 */
#include "game/menus/mode_select_manager.h"

#include "engine/core/scene_manager.h"
#include "game/menus/scene_hand_off.h"
#include "game/state/sound_manager.h"

namespace game {

// Free roam is the value until a mode button is pressed.
engine::AppStatic<ModeSelectManager::ModeType> ModeSelectManager::modetype(ModeSelectManager::ModeType::freeRoam);
engine::AppStatic<engine::Ref<ModeSelectManager>> ModeSelectManager::instance;

void ModeSelectManager::Awake() { instance = engine::Ref<ModeSelectManager>(this); }

void ModeSelectManager::OnButtonClickEvent(const std::string& BtnName) {
    SoundManager::Click();
    if (BtnName == "BackBtn") {
        engine::SceneManager::LoadScene("MenuScene"); // the mode chosen before stays
    } else if (BtnName == "SinglePlayerSelectBtn") {
        // The mode is set before the scene change, as in each branch below, so the next page finds
        // the new one.
        modetype = ModeType::freeRoam;
        LoadThroughLoadingScene("CharacterSelection");
    } else if (BtnName == "CareerModeBtn") {
        modetype = ModeType::Levels;
        // Career is the one mode that picks a level before the character.
        LoadThroughLoadingScene("LevelSelection");
    } else if (BtnName == "MultiplayerSelectBtn") {
        modetype = ModeType::multiplayer;
        LoadThroughLoadingScene("CharacterSelection");
    } else if (BtnName == "SpecialEventBtn") {
        modetype = ModeType::specialEvent;
        LoadThroughLoadingScene("CharacterSelection");
    }
}

} // namespace game
