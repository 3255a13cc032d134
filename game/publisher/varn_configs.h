#pragma once
// VARNConfigs: the publisher-services hub. One object for the whole run, created in the first
// scene; pages reach it through `instance`. It fetches the configuration document and the
// menu-advert document, runs the page actions (interstitials, the menu advert, the rate and share
// prompts, cross-promotion), owns the start-up prompts and the exit popup on the back key, and
// carries the toasts, the coin grant and the store, share and policy links.
#include "engine/core/app_static.h"
#include "engine/core/component.h"
#include "engine/device/link_policy.h"
#include "game/publisher/menu_advert_links.h"
#include "game/publisher/remote_configuration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
class Image;
class WebRequest;
} // namespace engine

namespace game {

// Which menu-advert document the build uses. The numbers are fixed.
enum class GameCategory : std::int32_t {
    Action = 0,
    Puzzle = 1,
    Adventure = 2,
    Racing = 3,
    Simulation = 4,
    Parking = 5,
    TrainGame = 6,
    MegarampGames = 7,
    MatchThreeGames = 8,
    RunningGames = 9
};

// The menu-advert document's path on the configuration host, or nullptr outside the table.
const char* MenuAdvertDocumentPath(GameCategory category);

class VARNConfigs : public engine::Component, public RemoteConfiguration, public MenuAdvertLinks {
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
    // True once the menu advert has been shown in this run.
    static engine::AppStatic<bool> isMenuAdShown;
    // Names of the hub's stored keys, so every page uses the same ones.
    static constexpr const char* welcomeBonus = "welcomeBonus";
    static constexpr const char* useragreement = "useragreement";
    // The daily bonus check of the level selection page: its controller registers it when it
    // wakes (it answers false once the controller is gone); empty when none has woken.
    static engine::AppStatic<std::function<bool()>> dailyBonusCheck;
    // The copies of the two documents in the data folder.
    static constexpr const char* kConfigurationCopy = "Haldrun.xml";
    static constexpr const char* kMenuAdvertCopy = "adsetup.xml";

    // Build settings.
    GameCategory game_category = GameCategory::Racing;
    std::string configHost;           // base address of the configuration host, ending in '/'
    bool configHostIsBundled = false; // the host is the game's own assets folder (file://)
    float documentTimeout = 20.f;     // seconds a document fetch may take in all
    std::string xmlLink;              // full address of the configuration document
    std::string storeDetailsUrl = "https://play.google.com/store/apps/details?id=";     // + package identifier
    std::string storeDeveloperUrl = "https://play.google.com/store/apps/developer?id="; // + storeAccount
    std::string storeAccount;                // the publisher's account name at the store
    std::string NextSceneName = "MenuScene"; // the scene that follows the start-up prompts
    float loadingTime = 1.5f;                // seconds from start until ShowWelcomeBonusPopup
    std::int32_t WelcomeBonus = 0;           // coins of the welcome bonus
    float menuAdDelay = 1.f;                 // seconds from the menu page opening to its advert
    Pagetype pagetype = Pagetype::none;      // read by ShowRewardsUI
    std::string shareMessage = "Hey..! PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK @ ";

    // Set when the hub wakes and starts.
    std::string MenuAdUrl;
    std::string bundleIdentifier;
    std::int32_t levelNumber = 0; // the level number of the last page action

    // The hub's popups and overlay (scene objects kept for the whole run).
    engine::Ref<engine::GameObject> loadingPage, welcomeBonusPopup, UserAgreementPage, RatePopup, SharePopup,
        RewardsPopup, LanguagesPopup, menuAdPopup, ExitWithInternetObj, ExitPageObj;
    engine::Ref<engine::Image> MenuAdImage, menuAd_CloseBtn, ExitAdImg1, ExitAdImg2, ExitAdImg3, ExitAdImg4;

    // Network reachable through a carrier or a local network.
    static bool isWifi_OR_Data_Availble();

    // Page actions: adverts, prompts and cross-promotion of the page; `lvlScore` is not used.
    void RunActions(Pagetype pagetype, std::int32_t lvlNum, std::int32_t lvlScore);
    // Runs the configuration fetch again, as at start (ignored while a fetch is in flight).
    void StartXMLDownloading();
    // Shows an interstitial advert unconditionally.
    void ShowInterstitialAds();
    // After a level-complete page: the rate and the share prompts for their levels.
    void ShowRateOrsharePopup();
    // Start-up: the next scene once the welcome bonus was taken, else the welcome bonus popup.
    void ShowWelcomeBonusPopup();
    // Hides the loading overlay and shows the user-agreement page.
    void ShowUserAgreement();
    // Asks the daily bonus to check for a due bonus, when one exists in the scene.
    void ShowDailyRewards();
    void HideRewardUI();
    // Shows the social rewards popup unless `pagetype` is menu or playarea.
    void ShowRewardsUI();
    void ShowSocialRewardsPopup();
    // Shows the string as a short toast.
    void ShowToast(const std::string& mystr);
    // Adds coins and refreshes the coin label of the menu, level selection or vehicle page
    // (works without a hub instance).
    static void AddCoinsInPages(std::int32_t coins);
    // Opens the share sheet with the game's share message.
    void ShareOurGame();
    // Opens the store page of the app.
    void RateOurGame();
    // Opens the store page of the publisher.
    void ShowMoreGames();
    // Open the terms of use and the privacy policy on the configuration host.
    void TermsOfService();
    void PrivacyPolicy();
    void OpenLocalizePopup();

    // The menu advert: shown once per run; its close control appears 3 seconds later.
    void ShowMenuAd();
    void EnableMenuADCloseBtn();
    void MenuAdClicked();
    void Close_MenuAd();

    // The rate and share prompts' buttons.
    void RateBtnClicked();
    void Rate_CloseBtnClicked();
    void ShareBtnClicked();
    void Close_ShareBtnClicked();

    void Awake() override;
    void Start() override;
    // Watches the back key: opens the exit popup that fits the network state.
    void Update() override;

private:
    engine::Routine DownloadXMLFromServer();
    void GetXMlData(const std::string& body);
    engine::Routine GetMenuAdAndExitAdsXmlData();
    void StartAdvertPicture(int picture, const std::string& address);
    engine::LinkOrigin HostLinkOrigin() const;
    void HideRatePopup();
    void HideSharePopup();

    std::shared_ptr<engine::WebRequest> request_; // the one handle the two document fetches share
    std::string menuAdScene_;                     // the scene whose page action scheduled the menu advert
};

} // namespace game
