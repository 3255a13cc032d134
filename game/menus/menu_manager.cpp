/*
 * Runs the main menu by turning button names into scene loads, publisher popups or the settings
 * page. Awake puts the menu in instance, through which the settings page later reaches menuPage
 * and settingsPage to swap them back. The publisher objects are looked up at each use and may be
 * absent; their buttons then do no more than click.
 */
#include "game/menus/menu_manager.h"

#include "engine/core/scene_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"

namespace game {

engine::AppStatic<engine::Ref<MenuManager>> MenuManager::instance;

void MenuManager::Awake() { instance = engine::Ref<MenuManager>(this); }

void MenuManager::Start() {
    if (engine::GameObject* page = menuPage.get()) page->SetActive(true);
    RefreshCoins();
    if (VARNConfigs* hub = VARNConfigs::instance->get()) hub->RunActions(VARNConfigs::Pagetype::menu, 1, 0);
}

void MenuManager::RefreshCoins() {
    if (engine::Text* text = totalCoinsText.get()) text->text = std::to_string(GameEnumsManager::TotalCoins());
}

void MenuManager::OnButtonClickEvent(const std::string& BtnName) {
    SoundManager::Click();
    // Done for every button before the name is looked at; the settings page turns the icon on
    // again when it closes.
    if (VARNMoreGames* moreGames = VARNMoreGames::instance->get()) moreGames->DisableRandomMGIcon();
    VARNConfigs* hub = VARNConfigs::instance->get();
    if (BtnName == "PlayBtn") {
        engine::SceneManager::LoadScene("ModeSelection");
    } else if (BtnName == "SettingsBtn") {
        // Invoke calls the method after the delay, so the menu page stays up for settingsDelay
        // seconds after the press.
        Invoke(&MenuManager::OpenSettingsPage, settingsDelay);
    } else if (BtnName == "MoreGames") {
        if (hub) hub->ShowMoreGames();
    } else if (BtnName == "LanguageBtn") {
        if (hub) hub->OpenLocalizePopup();
    } else if (BtnName == "RateUsBtn") {
        if (hub) hub->RateOurGame();
    } else if (BtnName == "FreeGiftBtn") {
        if (hub) hub->ShowSocialRewardsPopup();
    } else if (BtnName == "TestDriveBtn") {
        engine::SceneManager::LoadScene(testDriveScene);
    }
    // "AchievementBtn" and "LeaderboardBtn": the click and the hidden icon only.
}

void MenuManager::OpenSettingsPage() {
    if (engine::GameObject* page = menuPage.get()) page->SetActive(false);
    if (engine::GameObject* page = settingsPage.get()) page->SetActive(true);
}

} // namespace game
