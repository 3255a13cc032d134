/*
 * Hands out the welcome gift in two presses: TakeBounusBtn swaps the offer for the claimed popup,
 * and OkayBtn pays, closes and moves to the hub's next scene.
 */
#include "game/rewards/welcome_bonus.h"

#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "game/publisher/varn_configs.h"
#include "game/state/game_enums_manager.h"

namespace game {

std::string CoinsAddedToast(int amount) { return std::to_string(amount) + " Coins added Successfully."; }

void WelcomeBonus::TakeBounusBtn() {
    if (auto* offer = oldPopup.get()) offer->SetActive(false);
    if (auto* claimed = ClaimedPopup.get()) claimed->SetActive(true);
}

void WelcomeBonus::OkayBtn() {
    VARNConfigs* hub = VARNConfigs::instance->get();
    // The gift is once per device: a second press (a second finger in the same frame) pays nothing.
    const bool alreadyClaimed = engine::Prefs::GetString(VARNConfigs::welcomeBonus, "") == "true";
    // The old value is read before this write; in the reverse order even the first press would
    // look claimed and pay nothing.
    engine::Prefs::SetString(VARNConfigs::welcomeBonus, "true");
    const int amount = hub ? hub->WelcomeBonus : 0;
    if (!alreadyClaimed) GameEnumsManager::AddCoins(amount);
    gameObject()->SetActive(false);
    // The loading page, the next scene's name and the toast all come from the hub.
    if (!hub) return;
    if (auto* loading = hub->loadingPage.get()) loading->SetActive(true);
    engine::SceneManager::LoadScene(hub->NextSceneName);
    if (!alreadyClaimed) hub->ShowToast(CoinsAddedToast(amount));
}

} // namespace game
