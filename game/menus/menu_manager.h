#pragma once
// MenuManager: the main menu, the hub of the game's navigation. It leads to mode selection,
// opens the settings page beside it and the publisher-service popups.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"

#include <string>

namespace game {

class MenuManager : public engine::Component {
public:
    // The menu of the current scene; the settings page and the page actions reach it here.
    static engine::AppStatic<engine::Ref<MenuManager>> instance;

    // Design-time.
    engine::Ref<engine::GameObject> menuPage;
    engine::Ref<engine::GameObject> settingsPage;
    engine::Ref<engine::Text> totalCoinsText;
    float settingsDelay = 0.35f;                // seconds from "SettingsBtn" to the settings page
    std::string testDriveScene = "TrafficTest"; // the developers' city drive behind "TestDriveBtn"

    void Awake() override;
    // Shows the menu page and the coin total, then runs the menu's page action.
    void Start() override;

    // The one handler of every menu button, by the button's name.
    void OnButtonClickEvent(const std::string& BtnName);
    // Hides the menu page and shows the settings page.
    void OpenSettingsPage();
    // Shows the stored coin total.
    void RefreshCoins();
};

} // namespace game
