#pragma once
// VARNConfigs: the publisher-services hub. One object for the whole run, created in the first
// scene; pages reach it through `instance` for page actions, toasts, coin grants and links.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

class VARNConfigs : public engine::Component {
public:
    // The page that a page action is for. The numbers are fixed.
    enum class Pagetype : std::int32_t {
        none = 0,
        menu = 1,
        levelselection = 2,
        upgrade = 3,
        playarea = 4,
        levelcomplete = 5,
        levelfail = 6,
        pause = 7
    };

    static engine::AppStatic<engine::Ref<VARNConfigs>> instance;

    // Design-time settings of the hub.
    std::string NextSceneName = "MenuScene"; // the scene that follows the first one
    float loadingTime = 1.5f;                // seconds the first scene shows before moving on
    std::int32_t WelcomeBonus = 0;           // coins of the first-run welcome gift
    engine::Ref<engine::GameObject> loadingPage;       // the loading overlay over the first scene
    engine::Ref<engine::GameObject> welcomeBonusPopup; // the first-run welcome gift
    engine::Ref<engine::GameObject> RewardsPopup;      // the social rewards popup

    // The stored key of the welcome gift's claim.
    static constexpr const char* welcomeBonus = "welcomeBonus";
    // The daily bonus check of the level selection page: its controller registers it when it
    // wakes (it answers false once the controller is gone); empty when none has woken.
    static engine::AppStatic<std::function<bool()>> dailyBonusCheck;

    // The page action of a page: adverts, prompts and cross-promotion.
    void RunActions(Pagetype pagetype, std::int32_t lvlNum, std::int32_t lvlScore);
    // Shows the string as a short toast.
    void ShowToast(const std::string& mystr);
    // Adds coins to the total (works without a hub instance).
    static void AddCoinsInPages(std::int32_t coins);
    void ShareOurGame();
    void RateOurGame();
    void ShowMoreGames();
    void OpenLocalizePopup();
    void ShowSocialRewardsPopup();
    // The level selection page action: asks the daily bonus, when one is on the page, for a check.
    void ShowDailyRewards();
    // Moves on from the first scene once its start-up is done.
    void ShowWelcomeBonusPopup();

    // The level number of the last page action.
    std::int32_t levelNumber = 0;

    void Awake() override;
    void Start() override;
};

} // namespace game
