/*
 * Carries out the button presses of the two exit popups: quit, hide a popup, or open a link. The
 * store address and advert links belong to VARNConfigs and are read at the moment of the press, so
 * the values it holds then are used. With no hub, those buttons only click.
 */
#include "game/publisher/exit_page.h"

#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "game/publisher/publisher_picture.h"
#include "game/publisher/varn_configs.h"
#include "game/state/sound_manager.h"

namespace game {

engine::AppStatic<engine::Ref<ExitPage>> ExitPage::_instance;

namespace {
void Hide(const engine::Ref<engine::GameObject>& popup) {
    SoundManager::Click();
    if (engine::GameObject* o = popup.get()) o->SetActive(false);
}

// The first get unwraps the static and the second the reference; the result is null when there is
// no hub.
VARNConfigs* Hub() { return VARNConfigs::instance.get().get(); }
} // namespace

// Set in Start rather than Awake, so code in another component's Awake cannot count on it.
void ExitPage::Start() { _instance = engine::Ref<ExitPage>(this); }

void ExitPage::Yes() {
    SoundManager::Click();
    engine::Application::Quit();
}

void ExitPage::ExitWithInternet_NoBtnClicked() { Hide(exitWithInternetPopup); }
void ExitPage::CloseExitWithInternet() { Hide(exitWithInternetPopup); }
void ExitPage::ExitWithoutInternet_NoBtnClicked() { Hide(exitwithoutInternetPopup); }
void ExitPage::CloseExitWithoutInternet() { Hide(exitwithoutInternetPopup); }

void ExitPage::RateOurGameBtnClicked() {
    SoundManager::Click();
    // The two strings are joined with nothing between them, so storeDetailsUrl must end right
    // where the identifier begins.
    if (VARNConfigs* hub = Hub()) engine::Device::OpenURL(hub->storeDetailsUrl + hub->bundleIdentifier);
}

void ExitPage::Game1Clicked() {
    SoundManager::Click();
    if (VARNConfigs* hub = Hub()) OpenDownloadedLink(hub->ExitAdImgLink1);
}

void ExitPage::Game2Clicked() {
    SoundManager::Click();
    if (VARNConfigs* hub = Hub()) OpenDownloadedLink(hub->ExitAdImgLink2);
}

void ExitPage::Game3Clicked() {
    SoundManager::Click();
    if (VARNConfigs* hub = Hub()) OpenDownloadedLink(hub->ExitAdImgLink3);
}

} // namespace game
