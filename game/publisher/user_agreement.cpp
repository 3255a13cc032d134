/*
 * Handles the taps on the terms page, passing document links and the next start-up step to the
 * VARNConfigs hub. Without a hub the links do nothing.
 */
#include "game/publisher/user_agreement.h"

#include "engine/core/game_object.h"
#include "engine/store/prefs.h"
#include "game/publisher/varn_configs.h"
#include "game/state/sound_manager.h"

namespace game {

namespace {
void Flip(const engine::Ref<engine::GameObject>& tick) {
    if (engine::GameObject* o = tick.get()) o->SetActive(!o->activeSelf());
}
// Can be null, so each caller tests the result.
VARNConfigs* Hub() { return VARNConfigs::instance.get().get(); }
} // namespace

void UserAgreement::Checkbox_PP() { Flip(tickPP); }
void UserAgreement::Checkbox_UA() { Flip(tickUA); }

void UserAgreement::PPClicked() {
    if (VARNConfigs* hub = Hub()) hub->PrivacyPolicy();
}

void UserAgreement::AgreementClicked() {
    if (VARNConfigs* hub = Hub()) hub->TermsOfService();
}

void UserAgreement::GuestBtnClicked() {
    SoundManager::Click();
    // The hub's Start compares this key with "true" and, on a match, does not schedule the terms
    // page. It is stored before the hub call, which may load another scene.
    engine::Prefs::SetString(VARNConfigs::useragreement, "true");
    if (VARNConfigs* hub = Hub()) hub->ShowWelcomeBonusPopup();
    gameObject()->SetActive(false);
}

} // namespace game
