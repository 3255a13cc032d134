/*
 * Handles the settings page's buttons and keeps its coin total and controller label up to date.
 * The page is opened and closed by switching two objects owned by MenuManager, so this class
 * reaches them through MenuManager::instance. OnEnable redraws the label at each opening, while
 * Start fills in the coins once; later changes to the total need a RefreshCoins call.
 */
#include "game/menus/settings_manager.h"

#include "engine/core/game_object.h"
#include "game/menus/menu_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "game/state/control_settings.h"
#include "game/state/game_enums_manager.h"
#include "game/state/sound_manager.h"

namespace game {

engine::AppStatic<engine::Ref<SettingsManager>> SettingsManager::instance;

void SettingsManager::Awake() { instance = engine::Ref<SettingsManager>(this); }

void SettingsManager::OnEnable() { ShowControllerType(); }

void SettingsManager::Start() { RefreshCoins(); }

void SettingsManager::RefreshCoins() {
    if (engine::Text* text = totalCoinsText.get()) text->text = std::to_string(GameEnumsManager::TotalCoins());
}

void SettingsManager::ShowControllerType() {
    if (engine::Text* text = Text_ControllerType.get())
        text->text = std::string(ControlSettings::Label(ControlSettings::Current()));
}

void SettingsManager::OnButtonClickEvent(const std::string& BtnName) {
    SoundManager::Click();
    VARNConfigs* hub = VARNConfigs::instance->get();
    if (BtnName == "CloseBtn") {
        // Counterpart of the menu's button handler, which hides this icon on every press, the one
        // that opens settings included.
        if (VARNMoreGames* moreGames = VARNMoreGames::instance->get()) moreGames->EnableRandomMGIcon();
        // Without a menu in the scene there is no page to go back to, so the press only clicks and
        // restores the icon.
        if (MenuManager* menu = MenuManager::instance->get()) {
            if (engine::GameObject* page = menu->menuPage.get()) page->SetActive(true);
            if (engine::GameObject* page = menu->settingsPage.get()) page->SetActive(false);
        }
    } else if (BtnName == "MoreGamesBtn") {
        if (hub) hub->ShowMoreGames();
    } else if (BtnName == "LanguageBtn") {
        if (hub) hub->OpenLocalizePopup();
    } else if (BtnName == "ControllerTypeBtn") {
        // Stored at once: the next drive, and the next run, drive this way.
        ControlSettings::Choose(ControlSettings::Next(ControlSettings::Current()));
        // The label is read from ControlSettings again, so it shows the choice that is now in
        // force.
        ShowControllerType();
    }
}

} // namespace game
