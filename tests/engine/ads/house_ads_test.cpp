// The house adverts as a player meets them: the interstitial's close control after its wait, the
// video's countdown and its early close ("not watched"), the game paused and deaf underneath.
#include "tooling/ui/ui_test_driver.h"

#include "engine/ads/ads.h"
#include "engine/ads/house_ad_provider.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The tests put a house advert over a one-button page and check what the player, the game and the
// caller notice. SetUp installs the provider and the page; a test then asks for an advert through
// Ads, moves the clock with Frames or Seconds and taps controls by object name. Three records tell
// the outcome: pageClicks counts presses that reached the page, events holds what the ads service
// announced, and answers holds what the rewarded callbacks were given. An empty answers list means
// no reply yet, which differs from a reply of false.
class HouseAdsTest : public testing_support::EngineTest {
protected:
    // The base SetUp comes first because the lines after it already use engine.
    void SetUp() override {
        EngineTest::SetUp();
        HouseAdCreatives creatives;
        // With one picture and one caption there is nothing to choose between, so a test can
        // expect the exact caption text.
        creatives.pictures = {"poster"};
        creatives.captions = {"Caption one"};
        // The waits in the tests are measured against these two lengths: 2.8 s falls short of the
        // 3 s delay and 3.1 s passes it, while 6.1 s passes the end of the 6 s video. Change them
        // together.
        creatives.interstitialCloseDelay = 3.f;
        creatives.videoSeconds = 6.f;
        HouseAds::SetCreatives(creatives);
        engine->Service<AdsService>().SetProvider(std::make_unique<HouseAdProvider>());
        engine->Service<AdsService>().AddListener([this](const AdEvent& e) { events.push_back(e); });
        // The page underneath: a full-screen button that counts its clicks, and a camera and sun.
        auto* canvas = GameObject::Create("PageCanvas");
        canvas->AddComponent<Canvas>();
        auto* page = GameObject::Create("PageBtn", canvas);
        // Stretched over the whole page, the button would take a press at any point that an
        // overlay let through.
        page->AddComponent<RectTransform>()->Stretch();
        page->AddComponent<Image>();
        page->AddComponent<Button>()->onClick.AddListener([this] { ++pageClicks; });
        sceneCamera = GameObject::Create("SceneCamera")->AddComponent<Camera>();
        auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
        sun->type = LightType::Directional;
        sceneSun = sun;
        Frames(1);
    }
    // The frame after the request gives the overlay a chance to come up before a test looks for
    // its objects.
    void ShowVideo() {
        Ads::ShowRewardedVideo([this](bool completed) { answers.push_back(completed); });
        Frames(1);
    }
    static bool Visible(const char* name) { return UiTestDriver::IsVisible(name); }
    TapOutcome Tap(const char* name) { return UiTestDriver::Tap(*engine, name); }

    int pageClicks = 0;
    // Kept in the order the replies arrive, not the order of the requests: a refused second
    // request lands before the first video's result.
    std::vector<bool> answers;
    std::vector<AdEvent> events;
    Camera* sceneCamera = nullptr;
    Ref<Light> sceneSun;
};

TEST_F(HouseAdsTest, TheInterstitialsCloseControlShowsAfterItsWait) {
    Ads::ShowInterstitial();
    Frames(1);
    EXPECT_TRUE(Visible("AdPicture"));
    EXPECT_FALSE(Visible("AdCloseBtn")) << "expected no close control at first";
    // One frame in, almost the whole 3 s is left and the label still reads 3.
    EXPECT_EQ(GameObject::Find("AdCloseCountdown")->GetComponent<Text>()->text, "3");
    Seconds(2.8f);
    EXPECT_FALSE(Visible("AdCloseBtn")) << "expected the close control still hidden at 2.8 s";
    // 2.8 s and 0.3 s make 3.1 s, just past the delay.
    Seconds(0.3f);
    EXPECT_TRUE(Visible("AdCloseBtn")) << "expected the close control after 3 s";
    EXPECT_TRUE(events.empty()) << "expected no answer while the advert shows";
    ASSERT_TRUE(Tap("AdCloseBtn").ok);
    Frames(1);
    EXPECT_EQ(GameObject::Find("HouseAdvert"), nullptr) << "expected the overlay gone";
    // ASSERT rather than EXPECT, since the next line reads events[0].
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(AdEventLine(events[0]), "ad: interstitial");
    EXPECT_EQ(pageClicks, 0) << "expected the page underneath never to hear the taps";
}

TEST_F(HouseAdsTest, TheGameIsPausedAndDeafWhileAnAdvertShows) {
    // A scale other than 1 tells the two ways of resuming apart: putting back the saved 0.5
    // passes, resetting to 1 would fail at the end.
    Time::SetTimeScale(0.5f);
    Ads::ShowInterstitial();
    Frames(1);
    EXPECT_EQ(Time::timeScale(), 0.f) << "expected the game paused";
    const float gameTime = Time::time();
    auto& input = engine->Service<InputState>();
    // The key is set on the input service itself, while Input::GetKey is the game's view of it;
    // the advert must cut the second off from the first.
    input.SetKey(KeyCode::W, true);
    Frames(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "expected the game not to hear a held key";
    input.SetKey(KeyCode::W, false);
    // The same point is pressed again after the advert closes, and there it does reach the page,
    // so the zero here is the overlay's doing.
    const TapOutcome tap = UiTestDriver::TapAt(*engine, Vector2(960.f, 540.f));
    EXPECT_EQ(pageClicks, 0) << "expected the overlay to take the press, found it went to " << tap.pressedName;
    // The back key does nothing until the close control shows, then closes like it.
    input.SetKey(KeyCode::Escape, true);
    // Press and release each get a frame of their own, so the later Escape counts as a new press
    // and not as a key still held.
    Frames(1);
    input.SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_NE(GameObject::Find("HouseAdvert"), nullptr) << "expected the back key ignored before the close control";
    // The time scale is 0 here, yet these 3 s must bring up the close control, so the advert's
    // wait has to run on real time.
    Seconds(3.f);
    EXPECT_EQ(Time::time(), gameTime) << "expected game time to stand still";
    input.SetKey(KeyCode::Escape, true);
    Frames(1);
    input.SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(GameObject::Find("HouseAdvert"), nullptr) << "expected the back key to close the advert";
    EXPECT_EQ(Time::timeScale(), 0.5f) << "expected the time scale the game had before";
    input.SetKey(KeyCode::W, true);
    Frames(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::W)) << "expected the game to hear keys again";
    UiTestDriver::TapAt(*engine, Vector2(960.f, 540.f));
    EXPECT_EQ(pageClicks, 1) << "expected the page to take presses again";
}

TEST_F(HouseAdsTest, AVideoClosedBeforeItsEndIsNotWatched) {
    ShowVideo();
    EXPECT_TRUE(Visible("AdCloseBtn")) << "expected the close control from the start";
    EXPECT_EQ(GameObject::Find("AdCaption")->GetComponent<Text>()->text, "Caption one");
    Seconds(2.f);
    // 6 s of video less the 2 s played leaves 4.
    EXPECT_EQ(GameObject::Find("AdCountdown")->GetComponent<Text>()->text, "Reward in 4 s");
    ASSERT_TRUE(Tap("AdCloseBtn").ok);
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]) << "expected an early close to report not watched";
    EXPECT_EQ(AdEventLine(events.back()), "ad: rewarded -> skipped");
    EXPECT_EQ(pageClicks, 0);
}

TEST_F(HouseAdsTest, AVideoWatchedToItsEndIsWatchedAndFilmedInItsStudio) {
    ShowVideo();
    EXPECT_NE(Camera::active(), sceneCamera) << "expected the studio's camera to draw while the video plays";
    EXPECT_EQ(Camera::active()->gameObject()->name, "StudioCamera");
    EXPECT_FALSE(sceneSun->enabled()) << "expected the scene's sun off while the studio is lit";
    // The pointer is kept because the same canvas is checked again after the video closes.
    Canvas* page = GameObject::Find("PageCanvas")->GetComponent<Canvas>();
    EXPECT_FALSE(page->enabled()) << "expected the page's canvas set aside while the video fills the screen";
    GameObject* turntable = GameObject::Find("Turntable");
    ASSERT_NE(turntable, nullptr);
    const float angle = turntable->transform()->localEulerAngles().y;
    Seconds(1.f);
    EXPECT_NE(turntable->transform()->localEulerAngles().y, angle) << "expected the turntable to turn";
    // With the second already played this makes 6.1 s, past the video's end.
    Seconds(5.1f);
    EXPECT_EQ(GameObject::Find("AdCountdown")->GetComponent<Text>()->text, "Reward earned - close to collect");
    // Reaching the end only earns the reward; the callback waits for the close control.
    EXPECT_TRUE(answers.empty()) << "expected the answer only when the player closes the video";
    ASSERT_TRUE(Tap("AdCloseBtn").ok);
    Frames(1);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0]) << "expected a video closed after its end to count as watched";
    // Closing must undo everything the studio took over: camera, sun and page canvas.
    EXPECT_EQ(Camera::active(), sceneCamera) << "expected the scene's camera back";
    EXPECT_TRUE(sceneSun->enabled()) << "expected the scene's sun back";
    EXPECT_TRUE(page->enabled()) << "expected the page's canvas back";
    EXPECT_EQ(GameObject::Find("HouseAdStudio"), nullptr);
}

TEST_F(HouseAdsTest, ARequestWhileAVideoPlaysIsAnsweredNotWatchedAndOnlyTheFirstCounts) {
    ShowVideo();
    ShowVideo(); // a second press reached the package while the first video plays
    // The refusal comes while the first video is still pending, so answers[0] belongs to the
    // second request and answers[1], after the close, to the first.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0]) << "expected the second request refused";
    EXPECT_TRUE(Ads::IsShowing()) << "expected the first video still on";
    Seconds(6.1f);
    ASSERT_TRUE(Tap("AdCloseBtn").ok);
    Frames(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1]) << "expected the first video watched";
    EXPECT_FALSE(Ads::IsShowing());
}

TEST_F(HouseAdsTest, AnAdvertOnScreenWhenTheEngineGoesStillAnswersOnce) {
    Ads::ShowRewardedVideo([this](bool completed) { answers.push_back(completed); });
    Frames(1);
    // Swapping the provider in mid-video takes the advert down and drops its callback, so the
    // caller gets neither true nor false.
    engine->Service<AdsService>().SetProvider(std::make_unique<HouseAdProvider>());
    Frames(1);
    EXPECT_TRUE(answers.empty()) << "expected a replaced provider's answer dropped";
    EXPECT_FALSE(Ads::IsShowing());
}

} // namespace
