#include "game/publisher/varn_configs.h"

#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/store/prefs.h"
#include "game/rewards/daily_bonus_controller.h"
#include "game/state/game_enums_manager.h"

namespace game {

using engine::GameObject;

engine::AppStatic<engine::Ref<VARNConfigs>> VARNConfigs::instance;

void VARNConfigs::Awake() { instance = engine::Ref<VARNConfigs>(this); }

void VARNConfigs::Start() { Invoke(&VARNConfigs::ShowWelcomeBonusPopup, loadingTime); }

void VARNConfigs::RunActions(Pagetype pagetype, std::int32_t lvlNum, std::int32_t lvlScore) {
    (void)lvlScore;
    levelNumber = lvlNum;
    if (pagetype == Pagetype::levelselection) ShowDailyRewards();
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

void VARNConfigs::ShowSocialRewardsPopup() {
    if (auto* popup = RewardsPopup.get()) popup->SetActive(true);
}

void VARNConfigs::ShowDailyRewards() {
    if (DailyBonusController* daily = DailyBonusController::myScript->get()) daily->CheckDailyBonus();
}

void VARNConfigs::ShowWelcomeBonusPopup() {
    GameObject* popup = welcomeBonusPopup.get();
    if (engine::Prefs::GetString(welcomeBonus, "") == "true" || !popup) {
        engine::SceneManager::LoadScene(NextSceneName);
        return;
    }
    if (auto* loading = loadingPage.get()) loading->SetActive(false);
    popup->SetActive(true);
}

} // namespace game
