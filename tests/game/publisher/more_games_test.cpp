// The more-games component: reading the stored configuration 1.5 s after start, the small icon,
// the carousel's paging and dots, the tiles' links and the level-end advert.
#include "engine/core/game_object.h"
#include "engine/graphics/sprite.h"
#include "engine/store/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "tests/game/publisher/publisher_fixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace game::testing {
namespace {

using Page = VARNConfigs::Pagetype;

// Starts the more-games component from a configuration file on disk, and offers helpers that read
// the carousel's state from its dots and its strip.
class MoreGamesTest : public PublisherTest {
protected:
    // The stored copy as an earlier run left it, and a host that never answers in this run.
    void BootWithStoredCopy(const std::string& document) {
        // The agreement and the file have to be in place before BootHub. The stream is a
        // temporary, so it is flushed and closed at the end of its own statement, and the
        // component finds a complete file.
        engine::Prefs::SetString("useragreement", "true");
        { std::ofstream(DataFile("Haldrun.xml")) << document; }
        // The configuration request is left hanging so that no fresh document can replace the
        // stored one. Pictures are answered, because they are requested separately once the stored
        // copy has been read.
        http.server().Get("/Haldrun.xml", http.NeverAnswer());
        http.server().Get(R"(/pics/.*\.png)",
                          [](const httplib::Request&, httplib::Response& r) { r.set_content(kTinyPng, "image/png"); });
        BootHub();
        hub().showMenuAd = 0; // keep the menu advert out of the way of the pages under test
    }

    // Runs frames until the stored copy's reading (1.5 s of game time after start) is past, however
    // slowly the machine makes frames.
    void RunPastTheReading() {
        // The condition is on game time, 0.1 s past the reading; the 20 s are only an upper limit
        // in real time, after which the test goes on and its expectations fail.
        RunRealTime(20.f, [this] { return engine->time().time > 1.6; });
    }

    // The index is not checked here, so callers have to stay within 0 to 3.
    engine::Color DotColor(int dot) {
        return moreGames().dotObj[static_cast<std::size_t>(dot)]->GetComponent<engine::Image>()->color;
    }
    float StripX() { return moreGames().allMoreGames->GetComponent<engine::RectTransform>()->anchoredPosition.x; }
    // Asserts the page shown and that exactly its dot is the white one.
    void ExpectPage(int page) {
        // The index is compared before any frame runs, since it changes with the tap itself, while
        // the strip follows over time. Waiting 0.7 s also lets the movement finish before the
        // caller's next tap.
        EXPECT_EQ(moreGames().index, page);
        Run(0.7f); // the strip's 0.6 s move
        EXPECT_NEAR(StripX(), static_cast<float>(moreGames().val[static_cast<std::size_t>(page)]), 0.5f);
        // Checking all four dots catches a previous dot that was left white, which looking only at
        // the current one would miss.
        for (int dot = 0; dot < 4; ++dot)
            EXPECT_EQ(DotColor(dot), dot == page ? moreGames().dotWhiteClr : moreGames().dotBlackClr)
                << "dot " << dot << " on page " << page;
    }
};

// The last argument of ConfigurationDocument is the advert's show switch. At 1.4 s it must still
// be 0 in the component, and after the reading at 1.5 s it must be 1, with links and pictures
// following from the same document.
TEST_F(MoreGamesTest, AStoredCopyFromAnEarlierRunIsReadWhenThisRunsFetchIsLate) {
    BootWithStoredCopy(ConfigurationDocument("1", "1", "1_0_1_1_0_1", "3 5", "5 9", "1"));
    Run(1.4f);
    EXPECT_EQ(moreGames().showLcAd, 0) << "build value before the reading";
    // Gives 0 while the icon has no sprite or texture yet, so it can be polled from the first
    // frame without a null access. Index 2 is the icon named moreGamesIcon3.
    const auto iconWidth = [this] {
        const engine::Sprite* icon =
            engine::Sprite::FromHandle(moreGames().moreGamesIcon[2]->GetComponent<engine::Image>()->sprite.texture);
        return icon && icon->texture() ? icon->texture()->width() : 0;
    };
    // Picture loading takes real time, so frames run until the width becomes 2, that of the
    // picture served here, for 3 s at most.
    RunRealTime(3.f, [&] { return iconWidth() == 2; });
    EXPECT_EQ(moreGames().showLcAd, 1);
    EXPECT_EQ(moreGames().LcAdLink, "https://games.example/lc");
    EXPECT_EQ(moreGames().MoreGamesImgLink4, "https://games.example/mg4");
    EXPECT_EQ(iconWidth(), 2) << "the icon's picture came from the host";
    // The stored document does contain a rate list, "3 5", so its absence in the hub shows that
    // the stored copy feeds only the more-games component.
    EXPECT_FALSE(hub().RateData) << "the hub's own fetch has not come back";
}

// The icon's number picks the opening page: icon 3 has index 2 and opens page 2. Paging then goes
// 2, 3, 0, 3, 2 and so crosses the end of the four pages in both directions.
TEST_F(MoreGamesTest, OpeningFromIconThreeShowsTheThirdTileAndPagingWrapsBothWays) {
    BootWithStoredCopy(ConfigurationDocument());
    RunPastTheReading();
    hub().RunActions(Page::menu, 1, 0);
    // This has to follow RunActions, which draws a random icon itself. The number and the visible
    // icon are then set together, because the tap needs the object and the opening page comes from
    // the number.
    moreGames().randNum = 2; // as if icon 3 had been drawn
    for (int i = 0; i < 4; ++i)
        moreGames().moreGamesIcon[static_cast<std::size_t>(i)]->SetActive(i == 2);
    Tap("moreGamesIcon3");
    EXPECT_TRUE(Visible("moreGamesObj"));
    EXPECT_FALSE(Visible("moreGamesIcon3")) << "the icon hides while the page is open";
    ExpectPage(2);
    Tap("NextBtnClicked");
    ExpectPage(3);
    Tap("NextBtnClicked");
    ExpectPage(0);
    Tap("PrevBtnClicked");
    ExpectPage(3);
    Tap("PrevBtnClicked");
    ExpectPage(2);

    Tap("MoreGamesImg3");
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], "https://games.example/mg3");

    Tap("CloseBtn");
    EXPECT_FALSE(Visible("moreGamesObj"));
    EXPECT_TRUE(Visible("moreGamesIcon" + std::to_string(moreGames().randNum + 1))) << "a new icon is drawn";
    // Closing draws a new icon and may change randNum, but the page index stays at 2, so the two
    // are separate state.
    EXPECT_EQ(moreGames().index, 2) << "the page survives closing";
}

// The draw is random, so the test does not expect a particular icon: it counts the visible ones
// and compares with randNum. Eight rounds make a leftover icon from an earlier draw likely to show
// up as a second one.
TEST_F(MoreGamesTest, TheSmallIconFollowsThePageActionsAndItsSwitch) {
    BootWithStoredCopy(ConfigurationDocument());
    RunPastTheReading();
    for (int draw = 0; draw < 8; ++draw) {
        hub().RunActions(Page::menu, 1, 0);
        int shown = 0;
        for (int i = 0; i < 4; ++i)
            shown += Visible("moreGamesIcon" + std::to_string(i + 1)) ? 1 : 0;
        EXPECT_EQ(shown, 1) << "exactly one icon on the menu";
        EXPECT_TRUE(Visible("moreGamesIcon" + std::to_string(moreGames().randNum + 1)));
        // Even rounds leave for the play area and odd rounds for level selection, so hiding is
        // checked on both pages.
        hub().RunActions(draw % 2 ? Page::levelselection : Page::playarea, 1, 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_FALSE(Visible("moreGamesIcon" + std::to_string(i + 1)));
    }
    // The icon has no switch of its own; showLcAd, named for the level-end advert, governs it too.
    moreGames().showLcAd = 0;
    hub().RunActions(Page::menu, 1, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Visible("moreGamesIcon" + std::to_string(i + 1)));
}

// Here the 0 comes from the document and not from the test. It equals the build value as well, so
// what the test shows is that neither the menu nor a result page turns anything on.
TEST_F(MoreGamesTest, AShowSwitchOfZeroHidesTheIconAndTheLevelEndAdvert) {
    BootWithStoredCopy(ConfigurationDocument("1", "1", "1_0_1_1_0_1", "3 5", "5 9", "0"));
    RunPastTheReading();
    EXPECT_EQ(moreGames().showLcAd, 0);
    hub().RunActions(Page::menu, 1, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Visible("moreGamesIcon" + std::to_string(i + 1)));
    hub().RunActions(Page::levelcomplete, 1, 0);
    EXPECT_FALSE(Visible("lcAdObj"));
}

TEST_F(MoreGamesTest, TheLevelEndAdvertShowsOnResultPagesAndItsButtonsHideIt) {
    BootWithStoredCopy(ConfigurationDocument());
    RunPastTheReading();
    hub().RunActions(Page::menu, 1, 0); // the menu's page action takes the loading overlay away
    hub().RunActions(Page::levelcomplete, 4, 0);
    EXPECT_TRUE(Visible("lcAdObj"));
    Tap("LcAdImg");
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], "https://games.example/lc");
    // Hides the advert by a direct call. The level fail that follows shows it again, so hiding
    // lasts only until the next result page.
    moreGames().DisableLCAd();
    EXPECT_FALSE(Visible("lcAdObj"));
    hub().RunActions(Page::levelfail, 1, 0);
    EXPECT_TRUE(Visible("lcAdObj"));
}

// Before any draw the component's icon number stands for the first icon, so hiding acts on icon
// one. The icon is made visible by hand first, as otherwise the check would pass without any
// hiding.
TEST_F(MoreGamesTest, HidingBeforeAnyDrawHidesIconOneAndBadDotIndexesChangeNothing) {
    BootWithStoredCopy(ConfigurationDocument());
    RunPastTheReading();
    moreGames().moreGamesIcon[0]->SetActive(true);
    moreGames().DisableRandomMGIcon();
    EXPECT_FALSE(Visible("moreGamesIcon1"));
    // Dot 1 is made white by a valid call, then 4, one past the last dot, and -1 are tried. Both
    // must return before any recolouring, or dot 1 would lose its white.
    moreGames().EnableDotObj(1);
    moreGames().EnableDotObj(4);
    moreGames().EnableDotObj(-1);
    EXPECT_EQ(DotColor(1), moreGames().dotWhiteClr);
    EXPECT_EQ(DotColor(0), moreGames().dotBlackClr);
}

// With neither a file nor an answer from the host, showLcAd stays 0 and the link empty, so the
// menu's page action has no icon to show.
TEST_F(MoreGamesTest, NoStoredCopyKeepsTheBuildValues) {
    http.server().Get("/Haldrun.xml", http.NeverAnswer());
    BootHub();
    RunRealTime(0.4f);
    EXPECT_EQ(moreGames().showLcAd, 0);
    EXPECT_EQ(moreGames().LcAdLink, "");
    hub().RunActions(Page::menu, 1, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(Visible("moreGamesIcon" + std::to_string(i + 1)));
}

} // namespace
} // namespace game::testing
