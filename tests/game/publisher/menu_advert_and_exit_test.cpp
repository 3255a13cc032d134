// The menu advert (once per run, after its delay, its close control after 3 s) and the exit
// popups the back key opens, with and without a network.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/image.h"
#include "tests/game/publisher/publisher_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using Page = VARNConfigs::Pagetype;

class MenuAdvertAndExitTest : public PublisherTest {
protected:
    // Changes what the device service reports, not the test server. A test can thus let the
    // documents arrive first and take the network away afterwards.
    void SetNetwork(bool reachable) {
        engine->Service<engine::DeviceService>().reachability =
            reachable ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
    }
};

// One run through the advert's whole life: wait, popup, late close control, closing, and no second
// showing. Each step depends on the game time spent by the Run calls before it.
TEST_F(MenuAdvertAndExitTest, TheMenuAdvertShowsOnceAfterItsDelayAndItsCloseControlThreeSecondsLater) {
    ServeEverything();
    BootHub();
    RunUntilSettled();
    // The delay is set after boot and before the first visit so that the wait has a known length.
    // The visit at 1.9 s must not restart it: the popup is expected by 2.1 s, whereas a restarted
    // wait would end at about 3.9 s.
    hub().menuAdDelay = 2.f;
    hub().RunActions(Page::menu, 1, 0);
    Run(1.9f);
    EXPECT_FALSE(Visible("menuAdPopup"));
    hub().RunActions(Page::menu, 1, 0); // second and third visits within the run
    Run(0.2f);
    EXPECT_TRUE(Visible("menuAdPopup")) << "menuAdDelay after the first visit";
    EXPECT_TRUE(Visible("MenuAdImage"));
    Run(2.9f);
    EXPECT_FALSE(Visible("menuAd_CloseBtn")) << "hidden for the first 3 seconds";
    Run(0.2f);
    Run(0.4f); // the spring scale of 0.35 s
    EXPECT_TRUE(Visible("menuAd_CloseBtn"));
    // The control grows with a spring, so its scale is compared only after 0.4 s, when the 0.35 s
    // movement has ended and the value has come to rest at 1.
    const auto scale = hub().menuAd_CloseBtn->transform()->localScale();
    EXPECT_NEAR(scale.x, 1.f, 1e-3f);
    EXPECT_NEAR(scale.y, 1.f, 1e-3f);
    Tap("menuAd_CloseBtn");
    EXPECT_FALSE(Visible("menuAdPopup"));

    // Waiting 3 s is longer than the 2 s delay, so a popup that was scheduled again would have
    // appeared by now.
    hub().RunActions(Page::menu, 1, 0);
    Run(3.f);
    EXPECT_FALSE(Visible("menuAdPopup")) << "shown at most once per run";
}

// One tap has two effects, closing the popup and opening the link. The size is asserted first
// because indexing an empty vector would be undefined.
TEST_F(MenuAdvertAndExitTest, TappingTheMenuAdvertOpensItsLinkAndClosesIt) {
    ServeEverything();
    BootHub();
    RunUntilSettled();
    hub().menuAdDelay = 0.5f;
    hub().RunActions(Page::menu, 1, 0);
    Run(0.6f);
    Tap("MenuAdImage");
    EXPECT_FALSE(Visible("menuAdPopup"));
    ASSERT_EQ(openedUrls.size(), 1u);
    EXPECT_EQ(openedUrls[0], "https://games.example/menu");
}

// The documents are read normally and only two links differ. The scheme is judged so that a
// refused link opens nothing, yet the tap still does its other work and closes the popup.
TEST_F(MenuAdvertAndExitTest, LinksFromTheDocumentWithOtherSchemesAreNotOpened) {
    Serve("/Haldrun.xml", ConfigurationDocument());
    std::string doc = MenuAdvertDocument();
    // 26 and 27 are the lengths of the two addresses being replaced, so the surrounding attribute
    // quotes stay intact and the document still parses.
    doc.replace(doc.find("https://games.example/menu"), 26, "javascript:alert(1)");
    doc.replace(doc.find("https://games.example/exit1"), 27, "file:///etc/passwd");
    Serve("/CommonMenuAdXml/racing.xml", doc);
    BootHub();
    RunUntilSettled();
    hub().menuAdDelay = 0.1f;
    hub().RunActions(Page::menu, 1, 0);
    Run(0.2f);
    Tap("MenuAdImage");
    EXPECT_FALSE(Visible("menuAdPopup")) << "the popup still closes";
    PressBack();
    Tap("ExitAdImg1");
    // gtest evaluates the streamed message only when the expectation fails, so front() is called
    // only when there is an address to print.
    EXPECT_TRUE(openedUrls.empty()) << openedUrls.front();
}

// The network is taken away after the documents have settled, so showLcAd is already 1. The menu
// advert depends on the network at the time of the visit, while the icon depends only on the
// switch.
TEST_F(MenuAdvertAndExitTest, NoNetworkSchedulesNoMenuAdvertButTheIconStillShows) {
    ServeEverything();
    BootHub();
    RunUntilSettled();
    SetNetwork(false);
    hub().RunActions(Page::menu, 1, 0);
    Run(3.f);
    EXPECT_FALSE(Visible("menuAdPopup"));
    EXPECT_EQ(moreGames().showLcAd, 1);
    // randNum counts from 0 and the object names from 1, hence the added one.
    EXPECT_TRUE(Visible("moreGamesIcon" + std::to_string(moreGames().randNum + 1)));
}

// With the fetch refused, the hub works from its built values, where showMenuAd is 1 and the link
// is empty. The advert still appears, and a tap closes it without opening anything.
TEST_F(MenuAdvertAndExitTest, AFailedFetchStillShowsTheBuiltMenuAdvertWithANetwork) {
    BootHub(testing_support::LocalHttpServer::RefusedUrl("/"));
    Frames(2);
    ASSERT_EQ(hub().showMenuAd, 1) << "build value";
    hub().menuAdDelay = 0.5f;
    hub().RunActions(Page::menu, 1, 0);
    Run(0.6f);
    EXPECT_TRUE(Visible("menuAdPopup"));
    Tap("MenuAdImage");
    EXPECT_FALSE(Visible("menuAdPopup"));
    EXPECT_TRUE(openedUrls.empty()) << "the built link is empty";
}

// Covers every control of the popup used with a network. The popup stays open while adverts are
// tapped, and leaving by either closing control must not request a quit; only the Yes button does.
TEST_F(MenuAdvertAndExitTest, TheBackKeyWithANetworkOpensTheAdvertPopupAndItsButtonsWork) {
    ServeEverything();
    BootHub();
    RunUntilSettled();
    PressBack();
    EXPECT_TRUE(Visible("ExitWithInternetObj"));
    EXPECT_FALSE(Visible("ExitPageObj"));
    PressBack();
    EXPECT_TRUE(Visible("ExitWithInternetObj")) << "pressing again leaves it open";
    Tap("ExitAdImg1");
    Tap("ExitAdImg2");
    Tap("ExitAdImg3");
    Tap("ExitAdImg4"); // shows its picture, opens nothing
    Tap("RateOurGameBtnClicked");
    // Five taps but four addresses: the fourth advert adds none, and the store link comes last
    // because its button was tapped last.
    const std::vector<std::string> expected = {
        "https://games.example/exit1", "https://games.example/exit2", "https://games.example/exit3",
        "https://play.google.com/store/apps/details?id=" + engine::Application::identifier()};
    EXPECT_EQ(openedUrls, expected);
    Tap("ExitWithInternet_NoBtnClicked");
    EXPECT_FALSE(Visible("ExitWithInternetObj"));
    PressBack();
    Tap("CloseExitWithInternet");
    EXPECT_FALSE(Visible("ExitWithInternetObj"));
    EXPECT_FALSE(engine->QuitRequested());
    PressBack();
    Tap("Yes");
    EXPECT_TRUE(engine->QuitRequested()) << "quit ends the app";
}

// The popup is chosen when the key is pressed, from the reachability set just before. Each closing
// control is tried after a new press, and Yes is tried last because it asks the engine to quit.
TEST_F(MenuAdvertAndExitTest, TheBackKeyWithoutANetworkOpensThePlainPopup) {
    BootHub(testing_support::LocalHttpServer::RefusedUrl("/"));
    Frames(2);
    SetNetwork(false);
    PressBack();
    EXPECT_TRUE(Visible("ExitPageObj"));
    EXPECT_FALSE(Visible("ExitWithInternetObj"));
    Tap("ExitWithoutInternet_NoBtnClicked");
    EXPECT_FALSE(Visible("ExitPageObj"));
    PressBack();
    Tap("CloseExitWithoutInternet");
    EXPECT_FALSE(Visible("ExitPageObj"));
    PressBack();
    Tap("Yes");
    EXPECT_TRUE(engine->QuitRequested());
}

// Asserting the scene name first makes sure that a scene change has really happened; otherwise the
// back key would only be tested in the starting scene.
TEST_F(MenuAdvertAndExitTest, TheExitPopupIsReachableAfterSceneChanges) {
    BootHub(testing_support::LocalHttpServer::RefusedUrl("/"));
    Run(2.f); // the hub has moved on to the menu scene
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    PressBack();
    EXPECT_TRUE(Visible("ExitWithInternetObj"));
}

} // namespace
} // namespace game::testing
