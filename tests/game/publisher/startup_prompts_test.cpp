// The start-up of the first scene: the user-agreement page after 1 s until the terms are
// accepted, the move to the next scene after the loading time, and the page's ticks and links.
#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "tests/game/publisher/publisher_fixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Boots the hub with a host address meant to refuse connections, so the start-up is tested without
// any documents from a host.
class StartupPromptsTest : public PublisherTest {
protected:
    void Boot() {
        BootHub(testing_support::LocalHttpServer::RefusedUrl("/"));
        // The hub exists only after BootHub and has not started yet, so the shortened time is in
        // place before its start-up begins.
        hub().loadingTime = 2.5f;
    }
};

TEST_F(StartupPromptsTest, AFirstStartShowsTheAgreementAfterOneSecondAndMovesOnAfterTheLoadingTime) {
    Boot();
    Frames(1);
    EXPECT_TRUE(Visible("loadingPage"));
    const auto& events = engine->Service<engine::DeviceService>().events();
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [](const engine::DeviceEvent& e) { return e.kind == "keep-awake" && e.text == "on"; }));
    // One frame and 0.9 s stay just short of the 1 s mark; the next 0.2 s cross it. The later 1.5
    // s bring the total to about 2.6 s, past the loading time of 2.5 s.
    Run(0.9f);
    EXPECT_FALSE(Visible("UserAgreementPage"));
    Run(0.2f);
    EXPECT_TRUE(Visible("UserAgreementPage"));
    EXPECT_FALSE(Visible("loadingPage")) << "the agreement replaces the loading overlay";
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublisherBoot");
    Run(1.5f);
    // This build's welcome popup is not part of the hub's objects: the start-up moves on.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene") << "not waiting for the agreement";
    EXPECT_TRUE(Visible("UserAgreementPage")) << "the page stays up over the next scene";

    Tap("GuestBtnClicked");
    EXPECT_FALSE(Visible("UserAgreementPage"));
    EXPECT_EQ(engine::Prefs::GetString("useragreement"), "true");
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
}

TEST_F(StartupPromptsTest, StoredValuesOtherThanExactlyTrueShowTheAgreementAgain) {
    for (const char* stored : {"True", "TRUE", "true ", "yes", "1", ""}) {
        SCOPED_TRACE(std::string("stored \"") + stored + "\"");
        // A new engine for each value keeps the page and scene of the previous round out of this
        // one; the value is stored before Boot so that the start-up reads it.
        MakeEngine();
        engine::Prefs::SetString("useragreement", stored);
        Boot();
        Run(1.2f);
        EXPECT_TRUE(Visible("UserAgreementPage"));
    }
}

TEST_F(StartupPromptsTest, WithBothKeysTrueTheNextSceneLoadsAfterTheLoadingTimeAndNothingOpens) {
    engine::Prefs::SetString("useragreement", "true");
    engine::Prefs::SetString("welcomeBonus", "true");
    Boot();
    // 2.4 s is just under the loading time of 2.5 s, and the further 0.2 s passes it.
    Run(2.4f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "PublisherBoot");
    EXPECT_FALSE(Visible("UserAgreementPage"));
    Run(0.2f);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    EXPECT_FALSE(Visible("UserAgreementPage"));
    EXPECT_TRUE(Visible("loadingPage")) << "the overlay stays until the menu's page action hides it";
    // The fixture's MenuScene is empty, so the test has to run the menu's page action itself.
    hub().RunActions(VARNConfigs::Pagetype::menu, 1, 0);
    EXPECT_FALSE(Visible("loadingPage"));
}

TEST_F(StartupPromptsTest, EachTickFlipsOnItsOwnTapsAndAcceptanceIgnoresThem) {
    Boot();
    Run(1.1f);
    EXPECT_TRUE(Visible("tickPP"));
    EXPECT_TRUE(Visible("tickUA"));
    // Two taps on one box bring its tick back, while a single tap on the other leaves it cleared
    // for the acceptance below.
    Tap("Checkbox_PP");
    EXPECT_FALSE(Visible("tickPP"));
    EXPECT_TRUE(Visible("tickUA"));
    Tap("Checkbox_PP");
    EXPECT_TRUE(Visible("tickPP"));
    Tap("Checkbox_UA");
    EXPECT_FALSE(Visible("tickUA"));
    Tap("PPClicked");
    Tap("AgreementClicked");
    // An assertion that stops the test, because the lines after it index both entries, which stand
    // in the order of the taps.
    ASSERT_EQ(openedUrls.size(), 2u);
    EXPECT_NE(openedUrls[0].find("privacypolicy.txt"), std::string::npos) << openedUrls[0];
    EXPECT_NE(openedUrls[1].find("useagreement.txt"), std::string::npos) << openedUrls[1];
    Tap("GuestBtnClicked");
    EXPECT_EQ(engine::Prefs::GetString("useragreement"), "true") << "accepted with a tick cleared";
}

TEST_F(StartupPromptsTest, PolicyLinksFromAConfiguredHostAreWebAddresses) {
    // The host has a path of its own: the file names must be appended after "publisher/", not
    // after the host name.
    BootHub("https://host.example/publisher/");
    hub().PrivacyPolicy();
    hub().TermsOfService();
    const std::vector<std::string> expected = {"https://host.example/publisher/privacypolicy.txt",
                                               "https://host.example/publisher/useagreement.txt"};
    EXPECT_EQ(openedUrls, expected);
}

} // namespace
} // namespace game::testing
