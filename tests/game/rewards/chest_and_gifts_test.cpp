// The menu's timed chest, the first-run welcome gift and the social rewards popup, as a player
// meets them.
#include "engine/core/scene_manager.h"
#include "engine/tween/tween.h"
#include "game/publisher/varn_configs.h"
#include "game/rewards/reward_popup.h"
#include "game/rewards/special_event.h"
#include "game/rewards/welcome_bonus.h"
#include "tests/game/rewards/rewards_fixture.h"

#include <string>

using namespace engine;
using game::SpecialEvent;

namespace {

// Runs the menu's chest, the welcome gift and the social rewards popup through booted games,
// moving time on by frames and seconds and tapping buttons by name. Results are read back from the
// visible labels, the coin total, the stored preferences and the device events. Tests about what a
// device remembers build the engine twice on the file store, so the second run finds what the
// first one saved. The countdown text is tested alone, without an engine.
class ChestAndGiftsTest : public rewards_testing::RewardsTest {
protected:
    // Looked up on each call instead of kept, because reopening the menu starts the chest again;
    // null when none is registered, so tests assert it first.
    SpecialEvent* Chest() { return SpecialEvent::instance->get(); }
    std::string Timer() { return GameObject::Find("chestTimer")->GetComponent<Text>()->text; }
};

TEST(ChestCountdown, TextsFollowTheRemainingSeconds) {
    struct Case {
        float remaining;
        const char* text;
    };
    // Hours and minutes are split off before the seconds are rounded, and the rounding does not
    // carry: 59.6 gives 60 seconds and 0 minutes, while 59.4 gives 59. A half rounds up, so
    // 36000.5 ends in 01s. Minutes and seconds are padded to two digits, hours are not.
    const Case cases[] = {
        {3725.f, "1h02m05s"}, {3849.4f, "1h04m09s"}, {59.6f, "0h00m60s"},  {59.4f, "0h00m59s"},
        {5.f, "0h00m05s"},    {0.2f, "0h00m00s"},    {7200.f, "2h00m00s"}, {36000.5f, "10h00m01s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::ChestCountdownText(c.remaining), c.text) << c.remaining << " s";
}

TEST_F(ChestAndGiftsTest, TheChestWaitsFromThePagesStartThenPaysAndWaitsAgain) {
    StartGame();
    Seconds(2.f);
    ASSERT_EQ(Scene(), "MenuScene");
    ASSERT_NE(Chest(), nullptr);
    Frames(1);
    EXPECT_EQ(Timer(), game::ChestCountdownText(Chest()->RemainingSeconds()));
    EXPECT_FALSE(Chest()->chestButton->interactable) << "expected the chest waiting after the page opened";
    const int coins = Coins();
    // Uses the driver directly and ignores the outcome, since the button is not interactable here
    // and only the unchanged coins matter.
    UiTestDriver::Tap(*engine, "chestButton");
    EXPECT_EQ(Coins(), coins) << "expected a waiting chest to pay nothing";
    // The wait is read from the chest, not written as a number, so the test holds for any
    // configured wait longer than 0.2 s. The next step of 0.5 s then ends about 0.3 s past the
    // moment it becomes ready.
    Seconds(Chest()->RemainingSeconds() - 0.2f);
    EXPECT_NE(Timer(), "Ready") << "expected the chest still waiting 0.2 s before its wait is over";
    Seconds(0.5f);
    EXPECT_EQ(Timer(), "Ready");
    EXPECT_TRUE(Chest()->chestButton->interactable);
    // Read before the tap, because the press must replace the stored moment that the next
    // countdown starts from.
    const std::string storedBefore = Prefs::GetString(Chest()->myTimerPref);
    Tap("chestButton");
    EXPECT_GT(Coins(), coins) << "expected the ready chest to pay";
    EXPECT_NE(Prefs::GetString(Chest()->myTimerPref), storedBefore) << "expected the press stored";
    Frames(1);
    EXPECT_NE(Timer(), "Ready") << "expected the countdown again";
    EXPECT_FALSE(Chest()->chestButton->interactable);
}

TEST_F(ChestAndGiftsTest, AStoredMomentInTheFutureOrDamagedMakesTheChestReadyAtTheNextTest) {
    StartGame();
    Seconds(2.f);
    ASSERT_NE(Chest(), nullptr);
    // A start one day ahead would otherwise leave more than a full wait to go; the chest must
    // treat it as ready within one frame.
    Chest()->lastChestOpen = static_cast<std::uint64_t>(Clock::LocalNow() + kTicksPerDay); // clock set back a day
    Frames(1);
    EXPECT_EQ(Timer(), "Ready");
    Prefs::SetString(Chest()->myTimerPref, "12:30 yesterday");
    // Reopening the page runs the chest's start with the unreadable text in place; it must replace
    // that text with a new moment and count down again.
    Open("MenuScene");
    ASSERT_NE(Chest(), nullptr) << "expected the chest to start with a damaged stored moment";
    EXPECT_NE(Timer(), "Ready") << "expected every start to restart the wait";
    EXPECT_NE(Prefs::GetString(Chest()->myTimerPref), "12:30 yesterday");
}

TEST_F(ChestAndGiftsTest, ASpecialEventDriveSetsTheRegisteredChestsWait) {
    SpecialEvent::SetWaitOfRegisteredChest(60000.f); // no chest yet: nothing happens
    StartGame();
    Seconds(2.f);
    ASSERT_NE(Chest(), nullptr);
    const float before = Chest()->RemainingSeconds();
    const float oldWait = Chest()->msToWait / 1000.f;
    SpecialEvent::SetWaitOfRegisteredChest(60000.f);
    // Only the length of the wait changes, not its start: with an old wait of 100 s and 90 s left,
    // 10 s have passed, so a wait of 60 s leaves 90 + 60 - 100 = 50 s. msToWait is in
    // milliseconds, hence the division above.
    EXPECT_NEAR(Chest()->RemainingSeconds(), before + 60.f - oldWait, 0.01f)
        << "expected the new wait of one minute counted from the same start";
}

TEST_F(ChestAndGiftsTest, TheWelcomeGiftIsOfferedOncePerDevice) {
    MakeEngine(/*fileStore=*/true);
    // Without the returning-player setup the welcome gift is still unclaimed, which is what holds
    // the game in the Boot scene.
    StartGame(/*returningPlayer=*/false);
    Seconds(2.f);
    EXPECT_EQ(Scene(), "Boot") << "expected a first run to wait at the welcome gift";
    EXPECT_TRUE(Visible("TakeBounusBtn"));
    Tap("TakeBounusBtn");
    EXPECT_FALSE(Visible("TakeBounusBtn"));
    Tap("OkayBtn");
    Frames(2);
    const int amount = game::VARNConfigs::instance->get()->WelcomeBonus;
    EXPECT_GT(amount, 0);
    EXPECT_EQ(Coins(), amount);
    EXPECT_EQ(Prefs::GetString("welcomeBonus"), "true");
    EXPECT_EQ(Scene(), "MenuScene");
    EXPECT_EQ(LastToast(), game::CoinsAddedToast(amount));
    EXPECT_EQ(GameObject::Find("totalCoinsText")->GetComponent<Text>()->text, std::to_string(amount));

    // The next run on the same device goes straight to the menu.
    MakeEngine(/*fileStore=*/true);
    // Again not set up as a returning player, so only the claim stored by the first run can let
    // this one through to the menu.
    StartGame(/*returningPlayer=*/false);
    Seconds(2.f);
    EXPECT_EQ(Scene(), "MenuScene");
    EXPECT_FALSE(Visible("welcomeBonusPopup"));
    EXPECT_EQ(Coins(), amount);
}

TEST_F(ChestAndGiftsTest, SocialOffersPayOnceOpenTheirPageAndStayGone) {
    MakeEngine(/*fileStore=*/true);
    // Stored before the game starts, so the popup finds these two offers already taken when it
    // first opens.
    Prefs::SetString(game::RewardPopup::isSubscribed, "true");
    Prefs::SetString(game::RewardPopup::isTwitterFollowed, "true");
    StartGame();
    Seconds(2.f);
    game::VARNConfigs::instance->get()->ShowSocialRewardsPopup();
    Frames(2);
    EXPECT_TRUE(Visible("FbLike"));
    EXPECT_TRUE(Visible("Instagram"));
    EXPECT_FALSE(Visible("Subscribe")) << "expected the taken offers hidden";
    EXPECT_FALSE(Visible("Twitter"));
    auto* popup = GameObject::Find("RewardsPopup")->GetComponent<game::RewardPopup>();
    EXPECT_EQ(GameObject::Find("instagramText")->GetComponent<Text>()->text, std::to_string(popup->SocialAmounts[2]));
    Tap("Instagram");
    EXPECT_EQ(Coins(), popup->SocialAmounts[2]);
    EXPECT_EQ(Prefs::GetString("isInstagram"), "true");
    EXPECT_FALSE(Visible("Instagram"));
    const auto& events = engine->Service<DeviceService>().events();
    ASSERT_FALSE(events.empty());
    // The page link must be the last event, so anything the payout reports has to come before it.
    EXPECT_EQ(events.back().kind, "url");
    EXPECT_EQ(events.back().text, popup->InstaPageLink);
    Tap("CloseBtn");
    EXPECT_FALSE(Visible("RewardsPopup"));

    MakeEngine(/*fileStore=*/true);
    StartGame();
    Seconds(2.f);
    game::VARNConfigs::instance->get()->ShowSocialRewardsPopup();
    Frames(2);
    EXPECT_FALSE(Visible("Instagram")) << "expected the taken offer gone in a later run";
    // The untouched offer still shows, which proves that the popup did open and that only the
    // taken one is hidden.
    EXPECT_TRUE(Visible("FbLike"));
}

TEST_F(ChestAndGiftsTest, OneOfTheBottomButtonsPulsesASecondAfterThePopupOpens) {
    StartGame();
    Seconds(2.f);
    game::VARNConfigs::instance->get()->ShowSocialRewardsPopup();
    Frames(2);
    auto* popup = GameObject::Find("RewardsPopup")->GetComponent<game::RewardPopup>();
    // Counts buttons that have at least one tween, so several tweens on one button still count as
    // one. Which button pulses is left open.
    auto pulsing = [&] {
        int n = 0;
        for (auto& b : popup->AllBottomBtns)
            n += Tween::Count(b.get()) > 0;
        return n;
    };
    // Checked two frames after opening, before the one-second delay is over, so that the pulse
    // found later must have started in between.
    EXPECT_EQ(pulsing(), 0);
    Seconds(1.1f);
    EXPECT_EQ(pulsing(), 1) << "expected exactly one bottom button pulsing";
}

} // namespace
