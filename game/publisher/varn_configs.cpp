#include "game/publisher/varn_configs.h"

#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/store/prefs.h"
#include "game/state/game_enums_manager.h"

namespace game {

using engine::GameObject;

engine::AppStatic<engine::Ref<VARNConfigs>> VARNConfigs::instance;
engine::AppStatic<std::function<bool()>> VARNConfigs::dailyBonusCheck;

void VARNConfigs::Awake() { instance = engine::Ref<VARNConfigs>(this); }

void VARNConfigs::Start() { Invoke(&VARNConfigs::ShowWelcomeBonusPopup, loadingTime); }

void VARNConfigs::RunActions(Pagetype pagetype, std::int32_t lvlNum, std::int32_t lvlScore) {
    (void)lvlScore;
    levelNumber = lvlNum;
    if (pagetype == Pagetype::levelselection) ShowDailyRewards();
    // HOOK-PENDING: page actions (adverts, prompts, cross-promotion) — see game/publisher/README.md.
}

void VARNConfigs::ShowToast(const std::string& mystr) { engine::Device::ShowToast(mystr); }

void VARNConfigs::AddCoinsInPages(std::int32_t coins) {
    GameEnumsManager::AddCoins(coins);
    // HOOK-PENDING: refresh the open page's coin label — see game/publisher/README.md.
}

// Opens the share sheet.
// HOOK-PENDING: share sheet — see game/publisher/README.md.
void VARNConfigs::ShareOurGame() {}

// Opens the app's store page.
// HOOK-PENDING: rate page — see game/publisher/README.md.
void VARNConfigs::RateOurGame() {}

// Opens the publisher's store page.
// HOOK-PENDING: more games page — see game/publisher/README.md.
void VARNConfigs::ShowMoreGames() {}

// Shows the language popup.
// HOOK-PENDING: language popup — see game/publisher/README.md.
void VARNConfigs::OpenLocalizePopup() {}

void VARNConfigs::ShowSocialRewardsPopup() {
    if (auto* popup = RewardsPopup.get()) popup->SetActive(true);
}

void VARNConfigs::ShowDailyRewards() {
    if (const auto& check = dailyBonusCheck.get()) check();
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
