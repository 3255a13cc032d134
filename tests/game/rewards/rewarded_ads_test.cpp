// The rewarded-video dispatcher: the reward table by type and outcome, a grant whose page has
// gone, one grant per watch, and the real video buttons of the level-complete and vehicle pages.
#include "engine/ads/ads.h"
#include "engine/ads/house_ad_provider.h"
#include "engine/ads/scripted_ad_provider.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/publisher/varn_configs.h"
#include "game/results/level_complete.h"
#include "game/rewards/rewarded_ads.h"
#include "game/rewards/welcome_bonus.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/rewards/rewards_fixture.h"

#include <string>

using namespace engine;
using game::RewardedAds;
using Type = RewardedAds::RewardType;

namespace {

// Checks how the outcome of a rewarded video turns into coins, toasts and unlocks. Some tests
// press a lone button beside a bare hub, and the last two boot the game and tap the real pages.
// The answer to a press comes on a later frame, so each test runs frames between asking and
// reading the result. Several tests act inside that gap: they change the type, press again or
// destroy the button.
class RewardedAdsTest : public rewards_testing::RewardsTest {
protected:
    // A hub for the toasts and a lone video button of the given type.
    RewardedAds* LoneButton(Type type, int coins) {
        auto* hub = GameObject::Create("VARNConfigs")->AddComponent<game::VARNConfigs>();
        hub->loadingTime = 1e6f; // stays on this scene
        // Type and amount are in place before the caller runs the first frame. Callers run one
        // frame before they press.
        auto* ads = GameObject::Create("VideoBtn")->AddComponent<RewardedAds>();
        ads->rewardtype = type;
        ads->videoRewardCoins = coins;
        return ads;
    }
    // Stays empty until WatchAdLines is called, then holds one line per ad event in the order they
    // came.
    std::vector<std::string> adLines;
    void WatchAdLines() {
        // The listener captures the fixture and appends to its list, so it has to be added before
        // the first press for no event to be missed.
        engine->Service<AdsService>().AddListener([this](const AdEvent& e) { adLines.emplace_back(AdEventLine(e)); });
    }
};

// With a base amount of 50, coins pays 50 and doublesCoins pays 2 x 50 = 100, each with a toast
// naming the sum. A skipped or unavailable video pays nothing and stays silent.
TEST_F(RewardedAdsTest, TheRewardTableByTypeAndOutcome) {
    struct Case {
        Type type;
        ScriptedAdResult result;
        int coinsAdded;
        const char* toast; // nullptr: none
    };
    const Case cases[] = {
        {Type::coins, ScriptedAdResult::complete, 50, "50 Coins added Successfully."},
        {Type::coins, ScriptedAdResult::skip, 0, nullptr},
        {Type::coins, ScriptedAdResult::unavailable, 0, nullptr},
        {Type::doublesCoins, ScriptedAdResult::complete, 100, "100 Coins added Successfully."},
        {Type::doublesCoins, ScriptedAdResult::skip, 0, nullptr},
        {Type::getfullnitro, ScriptedAdResult::complete, 0, nullptr},
        // The pages these rewards need are not open: nothing is granted.
        {Type::extraLives, ScriptedAdResult::complete, 0, nullptr},
        {Type::lcFourTimesScore, ScriptedAdResult::complete, 0, nullptr},
        {Type::watchVideoToUnlockUpgrade, ScriptedAdResult::complete, 0, nullptr},
        {static_cast<Type>(9), ScriptedAdResult::complete, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + ", result " +
                     std::to_string(static_cast<int>(c.result)));
        // A new engine for each row keeps the hub and button of the row before out of this one.
        MakeEngine();
        RewardedAds* button = LoneButton(c.type, 50);
        Frames(1);
        Ads::SetScriptedResult(c.result);
        // Balance and toast count are taken before the press, so the checks below see only what
        // this press changed.
        const int coins = Coins();
        const int toasts = ToastCount();
        button->ShowRewardedAds();
        Frames(1);
        EXPECT_EQ(Coins() - coins, c.coinsAdded);
        if (c.toast) {
            EXPECT_EQ(LastToast(), c.toast);
        } else {
            // Compares counts because LastToast could still return a toast shown before the press.
            EXPECT_EQ(ToastCount(), toasts) << "expected no toast";
        }
    }
}

// The press is made as coins and the answer arrives as doublesCoins, so 40 becomes 2 x 40 = 80; a
// type remembered at the press would pay 40. No outcome is scripted here, so the test relies on
// videos completing by default.
TEST_F(RewardedAdsTest, TheTypeInForceWhenTheAnswerComesDecides) {
    RewardedAds* button = LoneButton(Type::coins, 40);
    Frames(1);
    button->ShowRewardedAds();
    button->rewardtype = Type::doublesCoins; // changed between the press and the answer
    Frames(1);
    EXPECT_EQ(Coins(), 80);
}

// A grant for each press would give 50. Both requests still report an event, which is why two
// lines are expected for a single payment.
TEST_F(RewardedAdsTest, TwoPressesWhileOneVideoPlaysGrantOnce) {
    WatchAdLines();
    RewardedAds* button = LoneButton(Type::coins, 25);
    Frames(1);
    button->ShowRewardedAds();
    button->ShowRewardedAds();
    Frames(2);
    EXPECT_EQ(Coins(), 25) << "expected one grant for one watch";
    ASSERT_EQ(adLines.size(), 2u);
    EXPECT_EQ(adLines[0], "ad: rewarded -> watched");
    EXPECT_EQ(adLines[1], "ad: rewarded -> unavailable") << "expected the second request refused";
}

TEST_F(RewardedAdsTest, AButtonGoneBeforeTheAnswerGrantsNothing) {
    // The house provider plays its video over real frames, which leaves time to destroy the button
    // while the ad is up. It must be in place before the press.
    engine->Service<AdsService>().SetProvider(std::make_unique<HouseAdProvider>());
    RewardedAds* button = LoneButton(Type::coins, 30);
    Frames(1);
    button->ShowRewardedAds();
    Frames(1);
    Destroy(button->gameObject());
    // Runs half a second past the video's length before closing it, so the video has been watched
    // to its end. Closed early, zero coins would say nothing about the missing button.
    Seconds(HouseAds::Creatives().videoSeconds + 0.5f);
    Tap("AdCloseBtn");
    Frames(1);
    EXPECT_FALSE(Ads::IsShowing());
    EXPECT_EQ(Coins(), 0) << "expected nothing granted for a button that has gone";
}

TEST_F(RewardedAdsTest, TheLevelCompleteVideoPaysTheVideoPayoutOnceAndHidesItsButton) {
    // Mode and level are static state, set before the game starts so that the results page opens
    // for level 3 of the level mode.
    game::ModeSelectManager::modetype = game::ModeSelectManager::ModeType::Levels;
    game::GameEnumsManager::currentLevelNumber = 3;
    StartGame();
    Seconds(2.f);
    Open("LevelComplete");
    Seconds(1.5f); // the page's entrance
    game::LevelComplete* page = game::LevelComplete::instance->get();
    ASSERT_NE(page, nullptr);
    // Read before any video is watched. The payout must be above zero, or the coin checks below
    // could not tell a payment from none. It is paid as it stands, not multiplied again.
    const int payout = page->fourTimesScore;
    ASSERT_GT(payout, 0);
    // The skip comes first on purpose: it has to leave the button visible and working, because the
    // same button is tapped again for the completed video.
    Ads::SetScriptedResult(ScriptedAdResult::skip);
    Tap("fourtimesScorevideoBtn");
    Frames(1);
    EXPECT_EQ(Coins(), 0) << "expected nothing for a skipped video";
    EXPECT_TRUE(Visible("fourtimesScorevideoBtn"));
    Ads::SetScriptedResult(ScriptedAdResult::complete);
    Tap("fourtimesScorevideoBtn");
    Frames(1);
    EXPECT_EQ(Coins(), payout);
    EXPECT_EQ(LastToast(), game::CoinsAddedToast(payout));
    EXPECT_FALSE(Visible("fourtimesScorevideoBtn")) << "expected the paid video button hidden";
}

// Both prefs hold one character per vehicle slot, so the first two cover slots 0 and 1. The watch
// text goes from "01" after one completed video to "00" after the second, and at that point the
// vehicle text turns from "10" to "11".
TEST_F(RewardedAdsTest, TwoWatchedVideosOnTheVehiclePageUnlockSlotOneASkippedOneChangesNothing) {
    StartGame();
    Seconds(2.f);
    Open("CarSelection");
    Seconds(1.5f);
    Tap("nextBtn");
    Seconds(1.f);
    // The taps below act on the vehicle shown, so the page must have moved on to slot 1 first.
    ASSERT_EQ(game::UpgradeManager::carIndex.get(), 1);
    Tap("watchVideoToUnlocKBtn");
    Frames(1);
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock").substr(0, 2), "01");
    Ads::SetScriptedResult(ScriptedAdResult::skip);
    Tap("watchVideoToUnlocKBtn");
    Frames(1);
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock").substr(0, 2), "01") << "expected a skipped video to count nothing";
    // The default stands in when the pref has not been written yet; it has slot 0 open and the
    // others locked.
    EXPECT_EQ(Prefs::GetString("vehicle", "10000000000000000000").substr(0, 2), "10");
    Ads::SetScriptedResult(ScriptedAdResult::complete);
    Tap("watchVideoToUnlocKBtn");
    Frames(1);
    EXPECT_EQ(Prefs::GetString("watchVideoToUnlock").substr(0, 2), "00");
    EXPECT_EQ(Prefs::GetString("vehicle").substr(0, 2), "11") << "expected slot 1 open after two watched videos";
    EXPECT_FALSE(Visible("watchVideoToUnlocKBtn"));
    EXPECT_TRUE(Visible("selectBtn"));
}

} // namespace
