// Page actions: interstitials by page flag and switch, the rate and share prompts after their
// levels, the coin grant, and the links and share sheet the hub opens.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/state/game_enums_manager.h"
#include "tests/game/publisher/publisher_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Page = VARNConfigs::Pagetype;

// Tests what the hub does on a page action. The settings are written straight into the hub, so
// these tests depend on no document.
class PageActionsTest : public PublisherTest {
protected:
    // A hub whose fetch fails at once, so the test sets the settings itself.
    void BootOffline() {
        BootHub(testing_support::LocalHttpServer::RefusedUrl("/"));
        // The refused fetch is dealt with in these frames. Settings are assigned after them, and
        // the rate and share lists are still absent when a test begins.
        Frames(2);
    }
};

// Runs through three switch values, three flag lists and eight pages, 72 page actions in all, and
// expects at most one interstitial from each.
TEST_F(PageActionsTest, InterstitialsFollowTheSwitchAndEachPagesFlag) {
    BootOffline();
    struct Case {
        Page page;
        bool withFlags101101; // flags 1, 0, 1, 1, 0, 1
    };
    const Case cases[] = {
        {Page::menu, true},          {Page::levelselection, false}, {Page::upgrade, true}, {Page::playarea, false},
        {Page::levelcomplete, true}, {Page::levelfail, false},      {Page::pause, true},   {Page::none, false}};
    // 2 is included to show that the switch has to equal 1 and that being non-zero is not enough.
    for (int showAds : {1, 0, 2}) {
        for (const auto& flags : {std::optional<std::vector<float>>(std::vector<float>{1, 0, 1, 1, 0, 1}),
                                  std::optional<std::vector<float>>(std::vector<float>{1, 1, 1, 1, 1, 1}),
                                  std::optional<std::vector<float>>()}) {
            hub().showAds = showAds;
            hub().adsInPageType = flags;
            for (const auto& c : cases) {
                // The fixture's counter keeps growing over the whole test, so each case looks at
                // the difference.
                const int before = interstitials;
                hub().RunActions(c.page, 1, 0);
                Frames(2); // the adverts package answers in the frame's poll step
                // Index 1 tells the two lists apart: it is 0 in 1, 0, 1, 1, 0, 1 and 1 in the full
                // list. The test on flags comes first so that an absent list is not dereferenced.
                const bool allOn = flags && (*flags)[1] == 1.f;
                // The play area and none have no flag and never give an advert. For level
                // selection with the switch at 1, the mixed list gives 0 adverts and the full list
                // gives 1.
                const bool expected = showAds == 1 && flags && c.page != Page::playarea && c.page != Page::none &&
                                      (allOn || c.withFlags101101);
                EXPECT_EQ(interstitials - before, expected ? 1 : 0)
                    << "showAds " << showAds << ", flags " << (flags ? (allOn ? "all 1" : "101101") : "absent")
                    << ", page " << static_cast<int>(c.page);
            }
        }
    }
}

// Level 5 is in both lists and opens both prompts, 3 only the rate prompt, 9 only the share prompt
// and 4 neither. Level 3 comes again at the end to show that a prompt is not limited to one
// showing. The checks at 0.9 s and 1.1 s enclose the one-second delay.
TEST_F(PageActionsTest, RateAndSharePromptsOpenOneSecondAfterTheirLevelsComplete) {
    BootOffline();
    hub().RateData = std::vector<float>{3, 5};
    hub().ShareData = std::vector<float>{5, 9};
    struct Case {
        int level;
        bool rate, share;
    };
    for (const Case c : {Case{3, true, false}, Case{5, true, true}, Case{9, false, true}, Case{4, false, false},
                         Case{3, true, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        hub().RunActions(Page::levelcomplete, c.level, 500);
        EXPECT_EQ(hub().levelNumber, c.level);
        Run(0.9f);
        EXPECT_FALSE(Visible("RatePopup")) << "not before one second";
        EXPECT_FALSE(Visible("SharePopup")) << "not before one second";
        Run(0.2f);
        EXPECT_EQ(Visible("RatePopup"), c.rate);
        EXPECT_EQ(Visible("SharePopup"), c.share);
        // Both open at once lie stacked, the share prompt on top: the player closes it first.
        if (c.share) Tap("Close_ShareBtnClicked");
        // Both prompts have to be closed before the next round, or its check at 0.9 s would find
        // one still open.
        if (c.rate) Tap("Rate_CloseBtnClicked");
        EXPECT_FALSE(Visible("RatePopup"));
        EXPECT_FALSE(Visible("SharePopup"));
    }
}

// Two reasons for no prompt: the lists are absent, or the page is not a completed level. Level 1
// is in both lists for the second part, so only the page can hold the prompts back, and 1.5 s is
// longer than their delay.
TEST_F(PageActionsTest, NoPromptWithoutADocumentOrOnALevelFail) {
    BootOffline();
    hub().RunActions(Page::levelcomplete, 3, 0);
    Run(1.5f);
    EXPECT_FALSE(Visible("RatePopup")) << "no document read: the lists are absent";
    hub().RateData = std::vector<float>{1, 3};
    hub().ShareData = std::vector<float>{1, 3};
    hub().RunActions(Page::levelfail, 1, 0);
    Run(1.5f);
    EXPECT_FALSE(Visible("RatePopup"));
    EXPECT_FALSE(Visible("SharePopup"));
}

// Both lists name level 2, so one completed level opens both prompts. Each button does its work at
// once and leaves its prompt open for two more seconds.
TEST_F(PageActionsTest, ThePromptButtonsOpenTheStoreAndTheShareSheetAndCloseTwoSecondsLater) {
    BootOffline();
    hub().RateData = std::vector<float>{2, 2};
    hub().ShareData = std::vector<float>{2, 2};
    hub().RunActions(Page::levelcomplete, 2, 0);
    Run(1.1f);
    // The two prompts cover each other; the share prompt was built last and lies on top.
    Tap("ShareBtnClicked");
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0], "Hey..! PLAY THIS AWESOME GAME. GET IT ON THE PLAYSTORE AT LINK @ "
                         "https://play.google.com/store/apps/details?id=" +
                             engine::Application::identifier());
    // 1.8 s and then 2.1 s after the tap lie on either side of the two-second close.
    Run(1.8f);
    EXPECT_TRUE(Visible("SharePopup")) << "still open before two seconds";
    Run(0.3f);
    EXPECT_FALSE(Visible("SharePopup"));
    // The share sheet is separate from the prompt and does not go away with it, so it is closed
    // before the rate prompt is tapped.
    Tap("ShareSheet_CloseBtn");

    Tap("RateBtnClicked");
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], "https://play.google.com/store/apps/details?id=" + engine::Application::identifier());
    Run(2.1f);
    EXPECT_FALSE(Visible("RatePopup"));
}

// With the bundled host the two policy texts open as local files, while the store page remains a
// web address.
TEST_F(PageActionsTest, TheStoreAndPolicyLinksAreTheConfiguredOnes) {
    BootHub("bundled");
    Frames(2);
    hub().ShowMoreGames();
    hub().PrivacyPolicy();
    hub().TermsOfService();
    ASSERT_EQ(openedUrls.size(), 3u);
    EXPECT_EQ(openedUrls[0], "https://play.google.com/store/apps/developer?id=Haldrun+Games");
    // Calling rfind with position 0 can match only at the start, so this is a prefix test. The
    // folder in between depends on where the assets lie, so only the start and the end of the
    // address are checked.
    EXPECT_EQ(openedUrls[1].rfind("file://", 0), 0u) << openedUrls[1];
    EXPECT_NE(openedUrls[1].find("/publisher/privacypolicy.txt"), std::string::npos) << openedUrls[1];
    EXPECT_NE(openedUrls[2].find("/publisher/useagreement.txt"), std::string::npos) << openedUrls[2];
}

// The total changes in every scene, 250 to 350 and then to 450, but a label is written only where
// one exists. The first grant shows that a scene without the label does no harm.
TEST_F(PageActionsTest, ACoinGrantRefreshesTheOpenPagesLabelAndOnlyTheTotalElsewhere) {
    engine::SceneManager::Register("GamePlay", [] {});
    BootOffline();
    GameEnumsManager::SetTotalCoins(250);
    // The play scene has no coin label to refresh.
    engine::SceneManager::LoadScene("GamePlay");
    Frames(2);
    VARNConfigs::AddCoinsInPages(100);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 350);

    // The scene builds just the label the grant looks up by name. It starts at "350", the total at
    // that point, so "450" afterwards can only come from the refresh.
    engine::SceneManager::Register(
        "MenuScene", [] { engine::GameObject::Create("totalCoinsText")->AddComponent<engine::Text>()->text = "350"; });
    engine::SceneManager::LoadScene("MenuScene");
    Frames(2);
    VARNConfigs::AddCoinsInPages(100);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 450);
    EXPECT_EQ(engine::GameObject::Find("totalCoinsText")->GetComponent<engine::Text>()->text, "450");
}

// BootHub is not called, so there is no hub object. The grant is a static call on the stored total
// and has to work without one: 10 plus 5 gives 15.
TEST_F(PageActionsTest, ACoinGrantNeedsNoHub) {
    GameEnumsManager::SetTotalCoins(10);
    VARNConfigs::AddCoinsInPages(5);
    EXPECT_EQ(GameEnumsManager::TotalCoins(), 15);
}

TEST_F(PageActionsTest, ToastsReachTheDevice) {
    BootOffline();
    hub().ShowToast("100 Coins added Successfully.");
    // The device service keeps a list of what it was asked to do. Only the last entry is compared,
    // since starting the hub may have added others, and the list is asserted non-empty because
    // back() on an empty one is undefined.
    const auto& events = engine->Service<engine::DeviceService>().events();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().kind, "toast");
    EXPECT_EQ(events.back().text, "100 Coins added Successfully.");
}

} // namespace
} // namespace game::testing
