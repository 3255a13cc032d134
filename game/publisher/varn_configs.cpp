/*
 * Runs the publisher services from start-up on. One coroutine fetches the configuration, which is
 * stored, parsed and applied to the hub's own fields; only a complete reading leads to the second
 * coroutine, for the menu-advert document and its pictures. RunActions takes the current page and
 * uses those fields to choose adverts, icons and prompts, working with the values already there
 * until a document arrives. Delayed steps run through Invoke without arguments, so they depend on
 * shared fields such as levelNumber and menuAdScene_ being set beforehand.
 */
#include "game/publisher/varn_configs.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/net/web_request.h"
#include "engine/store/atomic_file.h"
#include "engine/store/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/xml/xml_document.h"
#include "game/publisher/page_action_rules.h"
#include "game/publisher/publisher_address.h"
#include "game/publisher/publisher_adverts.h"
#include "game/publisher/publisher_picture.h"
#include "game/publisher/varn_more_games.h"
#include "game/state/game_enums_manager.h"

#include <algorithm>

namespace game {

using engine::GameObject;

engine::AppStatic<engine::Ref<VARNConfigs>> VARNConfigs::instance;
engine::AppStatic<bool> VARNConfigs::isMenuAdShown{false};
engine::AppStatic<std::function<bool()>> VARNConfigs::dailyBonusCheck;

namespace {

// An unset or vanished object is skipped, so a build may leave out a popup without its callers
// having to check.
void SetShown(const engine::Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.get()) o->SetActive(shown);
}

// Null when there is no more-games component, in which case the helpers below do nothing.
VARNMoreGames* MoreGames() { return VARNMoreGames::instance.get().get(); }

void HideRandomIcon() {
    if (VARNMoreGames* moreGames = MoreGames()) moreGames->DisableRandomMGIcon();
}

void ShowLevelEndAdvert() {
    if (VARNMoreGames* moreGames = MoreGames()) moreGames->ShowLCAd();
}

// The two documents are refused by the request itself when they are larger than the reader takes.
engine::WebRequestLimits DocumentLimits(float timeoutSeconds) {
    // The timeout comes in seconds and the limits are in milliseconds: 2.5 becomes 2500. The
    // connect timeout is then lowered where needed, so that connecting cannot be allowed longer
    // than the whole request.
    engine::WebRequestLimits limits;
    limits.maxBodyBytes = engine::XmlDocument::kMaxBytes;
    limits.totalTimeoutMs = static_cast<long>(timeoutSeconds * 1000.f);
    limits.connectTimeoutMs = std::min(limits.connectTimeoutMs, limits.totalTimeoutMs);
    return limits;
}

// Stores the body as the named copy in the data folder, then parses that copy.
std::optional<engine::XmlDocument> StoreAndParse(const char* fileName, const std::string& body) {
    const auto path = engine::Application::persistentDataPath() / fileName;
    std::string why;
    // The write comes first, so a body that is stored but does not parse still replaces the
    // previous copy. When the write fails, nothing is parsed and the caller stops.
    if (!engine::WriteFileAtomically(path, body, &why)) {
        engine::Log("publisher", std::string("cannot store ") + fileName + ": " + why);
        return std::nullopt;
    }
    auto document = engine::XmlDocument::Load(path, &why);
    if (!document) engine::Log("publisher", std::string(fileName) + " is not usable: " + why);
    return document;
}

} // namespace

// The path is relative to configHost. A new category needs its own case here, since a value
// without one falls through to nullptr.
const char* MenuAdvertDocumentPath(GameCategory category) {
    switch (category) {
    case GameCategory::Action:
        return "CommonMenuAdXml/action.xml";
    case GameCategory::Puzzle:
        return "CommonMenuAdXml/puzzle.xml";
    case GameCategory::Adventure:
        return "CommonMenuAdXml/adventure.xml";
    case GameCategory::Racing:
        return "CommonMenuAdXml/racing.xml";
    case GameCategory::Simulation:
        return "CommonMenuAdXml/simulation.xml";
    case GameCategory::Parking:
        return "CommonMenuAdXml/parking.xml";
    case GameCategory::TrainGame:
        return "CommonMenuAdXml/train.xml";
    case GameCategory::MegarampGames:
        return "CommonMenuAdXml/megaramp.xml";
    case GameCategory::MatchThreeGames:
        return "CommonMenuAdXml/matchthree.xml";
    case GameCategory::RunningGames:
        return "CommonMenuAdXml/running.xml";
    }
    return nullptr;
}

// Asks only whether the device has some network, not whether the publisher host answers.
bool VARNConfigs::isWifi_OR_Data_Availble() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void VARNConfigs::Awake() {
    // Makes the hub reachable for code that goes through `instance`, such as the terms page.
    instance = engine::Ref<VARNConfigs>(this);
    // A category without a path leaves MenuAdUrl at the value it already had.
    if (const char* path = MenuAdvertDocumentPath(game_category)) MenuAdUrl = configHost + path;
}

void VARNConfigs::Start() {
    engine::Application::SetKeepScreenOn(true);
    bundleIdentifier = engine::Application::identifier();
    // The two timers are independent: the welcome step fires after loadingTime whether or not the
    // terms have been accepted, and the terms page is scheduled only while acceptance is not
    // stored.
    Invoke(&VARNConfigs::ShowWelcomeBonusPopup, loadingTime);
    if (engine::Prefs::GetString(useragreement) != "true") Invoke(&VARNConfigs::ShowUserAgreement, 1.f);
    StartXMLDownloading();
    InitializeAdverts();
}

void VARNConfigs::Update() {
    // An open menu advert goes with its page.
    if (GameObject* popup = menuAdPopup.get();
        popup && popup->activeSelf() && engine::SceneManager::ActiveSceneName() != menuAdScene_)
        popup->SetActive(false);
    // The popup check above must stay ahead of this return, because it has to run in every frame
    // and not just when back is pressed.
    if (!engine::Input::BackPressed()) return;
    // The exit page with adverts is for a connected device; otherwise the plain one opens.
    SetShown(isWifi_OR_Data_Availble() ? ExitWithInternetObj : ExitPageObj, true);
}

// ---- The configuration and menu-advert documents ----

void VARNConfigs::StartXMLDownloading() {
    // Both document fetches share request_, so a running menu-advert fetch also holds back a new
    // configuration fetch.
    if (request_ && !request_->isDone()) {
        engine::Log("publisher", "a document fetch is still running; not starting another");
        return;
    }
    StartCoroutine(DownloadXMLFromServer());
}

engine::Routine VARNConfigs::DownloadXMLFromServer() {
    co_await engine::WaitForSeconds{0.1f};
    request_ = engine::WebRequest::Get(xmlLink, DocumentLimits(documentTimeout));
    // The local copy ties the rest of the coroutine to its own request, even if request_ is
    // replaced during the wait.
    const auto request = request_;
    co_await request;
    if (!request->error().empty()) {
        engine::Log("publisher", "configuration not received: " + request->error());
        co_return;
    }
    GetXMlData(std::string(request->text()));
}

void VARNConfigs::GetXMlData(const std::string& body) {
    const auto document = StoreAndParse(kConfigurationCopy, body);
    if (!document) return;
    // The hub passes itself as the settings. When the reading stops midway, the values taken so
    // far stay in force and the menu-advert document is not fetched.
    if (!ReadRemoteConfiguration(*document, *this)) return;
    StartCoroutine(GetMenuAdAndExitAdsXmlData());
}

// Second stage, started by GetXMlData. It repeats the pattern of the first: wait briefly, fetch,
// store, parse, read.
engine::Routine VARNConfigs::GetMenuAdAndExitAdsXmlData() {
    co_await engine::WaitForSeconds{0.1f};
    request_ = engine::WebRequest::Get(MenuAdUrl, DocumentLimits(documentTimeout));
    const auto request = request_;
    co_await request;
    if (!request->error().empty()) {
        engine::Log("publisher", "menu-advert document not received: " + request->error());
        co_return;
    }
    const auto document = StoreAndParse(kMenuAdvertCopy, std::string(request->text()));
    if (!document) co_return;
    // The callback is called while the document is being read, and each call starts a separate
    // coroutine, so the pictures load independently of each other.
    ReadMenuAdvertDocument(*document, *this,
                           [this](int picture, const std::string& address) { StartAdvertPicture(picture, address); });
}

void VARNConfigs::StartAdvertPicture(int picture, const std::string& address) {
    // The order must match the picture numbers of StartPictureDownload: 0 is the menu advert and 2
    // is ExitAdImg2. The range check below protects the index.
    const engine::Ref<engine::Image> images[] = {MenuAdImage, ExitAdImg1, ExitAdImg2, ExitAdImg3, ExitAdImg4};
    if (picture < 0 || picture > 4) return;
    // A relative "pics/a.png" is joined to configHost. An empty result means either no address,
    // which is passed over silently, or a refused one, which is logged.
    const std::string resolved = ResolveHostAddress(configHost, address);
    if (resolved.empty()) {
        if (!address.empty()) engine::Log("publisher", "refused a picture address outside the host");
        return;
    }
    StartCoroutine(DownloadPictureInto(resolved, images[picture]));
}

// ---- Page actions ----

void VARNConfigs::RunActions(Pagetype page, std::int32_t lvlNum, std::int32_t lvlScore) {
    (void)lvlScore;
    // Kept in a field because ShowRateOrsharePopup runs a second later and takes no arguments.
    levelNumber = lvlNum;
    const auto interstitialOn = [this](PageFlagEntry entry) {
        if (InterstitialOn(*this, entry)) ShowInterstitialAds();
    };
    switch (page) {
    case Pagetype::menu:
        SetShown(loadingPage, false);
        if (showMenuAd == 1 && isWifi_OR_Data_Availble()) {
            // Remembers where the advert was scheduled. ShowMenuAd compares against it when the
            // delay ends, and Update uses it to close the popup after a scene change, so it is set
            // before the timer starts.
            menuAdScene_ = engine::SceneManager::ActiveSceneName();
            Invoke(&VARNConfigs::ShowMenuAd, menuAdDelay);
        }
        interstitialOn(PageFlagEntry::menu);
        if (VARNMoreGames* moreGames = MoreGames()) moreGames->EnableRandomMGIcon();
        break;
    case Pagetype::levelselection:
        // Hiding comes before ShowDailyRewards, so a popup opened by the daily check is not closed
        // again here.
        HideRewardUI();
        interstitialOn(PageFlagEntry::levelselection);
        ShowDailyRewards();
        HideRandomIcon();
        break;
    case Pagetype::upgrade:
        HideRewardUI();
        interstitialOn(PageFlagEntry::upgrade);
        HideRandomIcon();
        break;
    case Pagetype::playarea:
        HideRandomIcon();
        break;
    case Pagetype::levelcomplete:
        interstitialOn(PageFlagEntry::levelcomplete);
        // The prompts wait one second, while the interstitial and the level-end advert are
        // requested at once.
        Invoke(&VARNConfigs::ShowRateOrsharePopup, 1.f);
        ShowLevelEndAdvert();
        HideRandomIcon();
        break;
    case Pagetype::levelfail:
        interstitialOn(PageFlagEntry::levelfail);
        ShowLevelEndAdvert();
        HideRandomIcon();
        break;
    case Pagetype::pause:
        interstitialOn(PageFlagEntry::pause);
        HideRandomIcon();
        break;
    case Pagetype::none:
        break;
    }
}

void VARNConfigs::ShowInterstitialAds() { ShowInterstitialAdvert(); }

// The lists are tested separately, so a level found in both opens both popups. With rate levels "3
// 5", level 5 opens the rate prompt and level 4 does not.
void VARNConfigs::ShowRateOrsharePopup() {
    if (IsPromptLevel(RateData, levelNumber)) SetShown(RatePopup, true);
    if (IsPromptLevel(ShareData, levelNumber)) SetShown(SharePopup, true);
}

void VARNConfigs::ShowDailyRewards() {
    // An empty function would throw when called, hence the test. The check's result is not used.
    if (const auto& check = dailyBonusCheck.get()) check();
}

void VARNConfigs::HideRewardUI() { SetShown(RewardsPopup, false); }

// The menu and the play area are excluded here, whereas ShowSocialRewardsPopup opens the same
// popup on any page.
void VARNConfigs::ShowRewardsUI() {
    if (pagetype == Pagetype::menu || pagetype == Pagetype::playarea) return;
    SetShown(RewardsPopup, true);
}

void VARNConfigs::ShowSocialRewardsPopup() { SetShown(RewardsPopup, true); }

// ---- Start-up prompts ----

void VARNConfigs::ShowWelcomeBonusPopup() {
    // Reached from the timer in Start and again from the accept button on the terms page, so it
    // has to cope with being run twice.
    if (engine::Prefs::GetString(welcomeBonus) == "true" || !welcomeBonusPopup) {
        // Without a welcome popup in the build there is nothing to take: move on as after it. When
        // the start-up has already moved on (the terms accepted later, on the menu), stay there
        // rather than reload the page under the player's finger.
        if (engine::SceneManager::ActiveSceneName() != NextSceneName) engine::SceneManager::LoadScene(NextSceneName);
        return;
    }
    // The loading page is hidden first to make way for the popup, as in ShowUserAgreement.
    SetShown(loadingPage, false);
    SetShown(welcomeBonusPopup, true);
}

void VARNConfigs::ShowUserAgreement() {
    SetShown(loadingPage, false);
    SetShown(UserAgreementPage, true);
}

// ---- Toasts, coins, links ----

void VARNConfigs::ShowToast(const std::string& mystr) { engine::Device::ShowToast(mystr); }

void VARNConfigs::AddCoinsInPages(std::int32_t coins) {
    // Added before the scene check, so the coins count on every page and the label below shows the
    // new total.
    GameEnumsManager::AddCoins(coins);
    // The coin label of the menu, the level selection or the vehicle page, whichever is open.
    const std::string scene = engine::SceneManager::ActiveSceneName();
    // Other scenes are left alone, even if they have an object with the label's name.
    if (scene != "MenuScene" && scene != "LevelSelection" && scene != "CarSelection") return;
    if (GameObject* label = GameObject::Find("totalCoinsText"))
        if (auto* text = label->GetComponent<engine::Text>())
            text->text = std::to_string(GameEnumsManager::TotalCoins());
}

void VARNConfigs::ShareOurGame() {
    // The store address is completed with the app's own identifier, the same way as in
    // RateOurGame.
    engine::Device::ShareText(shareMessage + storeDetailsUrl + engine::Application::identifier(),
                              engine::Application::productName());
}

void VARNConfigs::RateOurGame() { engine::Device::OpenURL(storeDetailsUrl + engine::Application::identifier()); }

void VARNConfigs::ShowMoreGames() { engine::Device::OpenURL(storeDeveloperUrl + storeAccount); }

void VARNConfigs::TermsOfService() { engine::Device::OpenURL(configHost + "useagreement.txt", HostLinkOrigin()); }

void VARNConfigs::PrivacyPolicy() { engine::Device::OpenURL(configHost + "privacypolicy.txt", HostLinkOrigin()); }

// Decides how the device treats the two text documents: as the game's own links when the host is
// the bundled one, otherwise under the rule for outside links.
engine::LinkOrigin VARNConfigs::HostLinkOrigin() const {
    return configHostIsBundled ? engine::LinkOrigin::Bundled : engine::LinkOrigin::Outside;
}

void VARNConfigs::OpenLocalizePopup() { SetShown(LanguagesPopup, true); }

// ---- Menu advert ----

void VARNConfigs::ShowMenuAd() {
    // Tested again when the timer fires, because two menu visits within menuAdDelay schedule two
    // calls and the second must find the advert already shown.
    if (showMenuAd != 1 || isMenuAdShown) return;
    // The advert belongs to the menu: when the player has left it before the delay ran out, the
    // next visit schedules it again rather than have it cover another page.
    if (engine::SceneManager::ActiveSceneName() != menuAdScene_) return;
    SetShown(menuAdPopup, true);
    // Set only once the popup is really opened, so an attempt dropped by the scene check does not
    // use up the showing.
    isMenuAdShown = true;
    // The close button follows three seconds after the advert.
    Invoke(&VARNConfigs::EnableMenuADCloseBtn, 3.f);
}

void VARNConfigs::EnableMenuADCloseBtn() {
    engine::Image* close = menuAd_CloseBtn.get();
    if (!close) return;
    // Activated before the tween so that the growth to full size can be seen; it takes 0.35
    // seconds.
    close->gameObject()->SetActive(true);
    engine::Tween::ScaleTo(close->gameObject(),
                           {.x = 1.f, .y = 1.f, .time = 0.35f, .easetype = engine::EaseType::spring});
}

void VARNConfigs::MenuAdClicked() {
    // The popup closes even when the link is empty or refused, so a tap always dismisses the
    // advert.
    OpenDownloadedLink(MenuAdImageLink);
    SetShown(menuAdPopup, false);
}

void VARNConfigs::Close_MenuAd() { SetShown(menuAdPopup, false); }

// ---- Rate and share prompts ----

void VARNConfigs::RateBtnClicked() {
    RateOurGame();
    // The prompt stays up for two seconds behind the store page being opened, while its close
    // button hides it at once.
    Invoke(&VARNConfigs::HideRatePopup, 2.f);
}

void VARNConfigs::Rate_CloseBtnClicked() { SetShown(RatePopup, false); }

void VARNConfigs::ShareBtnClicked() {
    ShareOurGame();
    // Same two-second delay as the rate prompt. Hiding a popup that has been closed in the
    // meantime changes nothing.
    Invoke(&VARNConfigs::HideSharePopup, 2.f);
}

void VARNConfigs::Close_ShareBtnClicked() { SetShown(SharePopup, false); }

void VARNConfigs::HideRatePopup() { SetShown(RatePopup, false); }

void VARNConfigs::HideSharePopup() { SetShown(SharePopup, false); }

} // namespace game
