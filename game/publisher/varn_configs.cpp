#include "game/publisher/varn_configs.h"

#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "game/state/game_enums_manager.h"

namespace game {

engine::AppStatic<engine::Ref<VARNConfigs>> VARNConfigs::instance;

void VARNConfigs::Awake() { instance = engine::Ref<VARNConfigs>(this); }

void VARNConfigs::Start() { Invoke(&VARNConfigs::ShowWelcomeBonusPopup, loadingTime); }

void VARNConfigs::RunActions(Pagetype pagetype, std::int32_t lvlNum, std::int32_t lvlScore) {
    (void)pagetype;
    (void)lvlScore;
    levelNumber = lvlNum;
    // Adverts, prompts and cross-promotion per page: filled by the publisher services work.
}

void VARNConfigs::ShowToast(const std::string& mystr) { engine::Device::ShowToast(mystr); }

void VARNConfigs::AddCoinsInPages(std::int32_t coins) {
    GameEnumsManager::AddCoins(coins);
    // Refreshing the open page's coin label: filled by the publisher services work.
}

// Opens the share sheet: filled by the publisher services work.
void VARNConfigs::ShareOurGame() {}

// Opens the app's store page: filled by the publisher services work.
void VARNConfigs::RateOurGame() {}

// Opens the publisher's store page: filled by the publisher services work.
void VARNConfigs::ShowMoreGames() {}

// Shows the language popup: filled by the publisher services work.
void VARNConfigs::OpenLocalizePopup() {}

// Shows the social rewards popup: filled by the social rewards work.
void VARNConfigs::ShowSocialRewardsPopup() {}

void VARNConfigs::ShowWelcomeBonusPopup() {
    // The first-run welcome popup comes with the welcome bonus work; until then the hub moves on.
    engine::SceneManager::LoadScene(NextSceneName);
}

} // namespace game
