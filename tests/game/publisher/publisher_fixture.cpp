/*
 * Runs the publisher services for a test against a local HTTP server, or against the game's own
 * assets, and records what they do. A test registers its answers with Serve or ServeEverything,
 * then calls BootHub, which starts the server if needed, overrides the host address and boots a
 * scene holding the services. The run methods then advance frames while requests progress in real
 * time. Listeners added in SetUp and BootHub collect log lines, opened addresses, shared texts and
 * the interstitial count in members the test reads afterwards. TearDown clears the address
 * override, so the next test does not inherit the host.
 */
#include "tests/game/publisher/publisher_fixture.h"

#include "tooling/ui/ui_test_driver.h"

#include "engine/ads/ads.h"
#include "engine/base/log.h"
#include "engine/core/scene_manager.h"
#include "engine/device/app_settings.h"
#include "engine/input/input.h"
#include "engine/net/internal/net_service.h"
#include "game/scenes/publisher_popups.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace game::testing {

// The length is passed explicitly because the data contains zero bytes; built from the bare
// literal, the string would stop at the first of them.
const std::string kTinyPng = std::string(
    "\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR\x00\x00\x00\x02\x00\x00\x00\x02\x08\x06\x00\x00\x00\x72\xb6\x0d\x24"
    "\x00\x00\x00\x11IDAT\x78\x9c\x63\xf8\xcf\xc0\x00\x42\xff\x19\x60\x0c\x00\x43\xce\x07\xf9\x58\xed\x66\xa0"
    "\x00\x00\x00\x00IEND\xae\x42\x60\x82",
    74);

std::string ConfigurationDocument(const std::string& showMenuAd, const std::string& adsActive,
                                  const std::string& pagetype, const std::string& rate, const std::string& share,
                                  const std::string& showlcad) {
    // The arguments go into the attributes unescaped, so a double quote, an ampersand or a
    // less-than sign in one of them would make the document malformed.
    std::string doc = "<?xml version=\"1.0\"?>\n<Tallowin>\n";
    doc += "  <ShowAds showMenuAd=\"" + showMenuAd + "\" AdsActive=\"" + adsActive + "\"/>\n";
    doc += "  <AdsInPages pagetype=\"" + pagetype + "\"/>\n";
    doc += "  <RateUs RateLevelNum=\"" + rate + "\"/>\n";
    doc += "  <ShareUs ShareLevelNum=\"" + share + "\"/>\n";
    doc += "  <LCAd lcadurl=\"pics/lc.png\" lcadlink=\"https://games.example/lc\" showlcad=\"" + showlcad + "\"/>\n";
    // Element and attribute names carry the same number: for i = 2, MoreGames2 has
    // MoreGamesImageUrl2 naming pics/mg2.png.
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        doc += "  <MoreGames" + n + " MoreGamesImageUrl" + n + "=\"pics/mg" + n + ".png\" MoreGamesImageLink" + n +
               "=\"https://games.example/mg" + n + "\"/>\n";
    }
    doc +=
        "  <SmallMG_Icons Icon1=\"pics/i1.png\" Icon2=\"pics/i2.png\" Icon3=\"pics/i3.png\" Icon4=\"pics/i4.png\"/>\n";
    return doc + "</Tallowin>\n";
}

std::string MenuAdvertDocument(bool withExitAd3) {
    std::string doc = "<GameCategory>\n";
    doc += "  <commongame MenuAdImageurl=\"pics/menu.png\" MenuAdImgLink=\"https://games.example/menu\"/>\n";
    // This element gives its link before its picture and the other exit adverts the reverse, so
    // the document holds both attribute orders.
    doc += "  <ExitAd1 ExitAdImageLink1=\"https://games.example/exit1\" ExitAdImageUrl1=\"pics/exit1.png\"/>\n";
    doc += "  <ExitAd2 ExitAdImageUrl2=\"pics/exit2.png\" ExitAdImageLink2=\"https://games.example/exit2\"/>\n";
    // Leaving the third out does not renumber the fourth: the list then runs 1, 2, 4.
    if (withExitAd3)
        doc += "  <ExitAd3 ExitAdImageUrl3=\"pics/exit3.png\" ExitAdImageLink3=\"https://games.example/exit3\"/>\n";
    doc += "  <ExitAd4 ExitAdImageUrl4=\"pics/exit4.png\" ExitAdImageLink4=\"https://games.example/exit4\"/>\n";
    return doc + "</GameCategory>\n";
}

void CloseAfterEachAnswer(testing_support::LocalHttpServer& server) {
    // A kept-alive connection would hold the server's shutdown for its idle timeout.
    server.server().set_keep_alive_max_count(1);
}

void PublisherTest::SetUp() {
    EngineTest::SetUp();
    CloseAfterEachAnswer(http);
    // The callback holds this, so TearDown has to remove it. The message is copied because a
    // string_view does not own its text.
    logListener_ = engine::AddLogListener([this](std::string_view tag, std::string_view message) {
        if (tag == "publisher") publisherLog.emplace_back(message);
    });
}

void PublisherTest::TearDown() {
    engine::RemoveLogListener(logListener_);
    engine::AppSettings::Override(engine::AppSettings::kPublisherUrlKey, "");
    EngineTest::TearDown();
}

void PublisherTest::Serve(const std::string& path, std::string body, int status, const std::string& type) {
    // The handler owns the body, so it can answer repeated requests after Serve has returned.
    http.server().Get(path, [body = std::move(body), status, type](const httplib::Request&, httplib::Response& r) {
        r.status = status;
        r.set_content(body, type);
    });
}

void PublisherTest::ServeEverything() {
    Serve("/Haldrun.xml", ConfigurationDocument());
    Serve("/CommonMenuAdXml/racing.xml", MenuAdvertDocument());
    http.server().Get(R"(/pics/.*\.png)",
                      [](const httplib::Request&, httplib::Response& r) { r.set_content(kTinyPng, "image/png"); });
}

void PublisherTest::BootHub(const std::string& hostUrl) {
    if (hostUrl != "bundled") {
        // Any address but "bundled" starts the server, even one pointing elsewhere; started_ keeps
        // a second boot from starting it again.
        if (!started_) http.Start();
        started_ = true;
    }
    engine::AppSettings::Override(engine::AppSettings::kPublisherUrlKey, hostUrl == "bundled" ? ""
                                                                         : hostUrl.empty()    ? http.Url("/")
                                                                                              : hostUrl);
    engine::SceneManager::Register("PublisherBoot", [] { BuildPublisherServices(); });
    engine::SceneManager::Register("MenuScene", [] {});
    engine->Service<engine::AdsService>().AddListener([this](const engine::AdEvent& e) {
        if (e.kind == engine::AdKind::interstitial) ++interstitials;
    });
    auto& device = engine->Service<engine::DeviceService>();
    // Set before Boot, so the services find a network from their first frame.
    device.reachability = engine::NetworkReachability::ReachableViaLocalArea;
    deviceListener_ = device.AddListener([this](const engine::DeviceEvent& e) {
        if (e.kind == "url") openedUrls.push_back(e.text);
        if (e.kind == "share") shared.push_back(e.text);
    });
    engine->Boot("PublisherBoot");
}

void PublisherTest::RunRealTime(float seconds, const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        Frames(1);
        // The check follows the frame, so it sees that frame's effects; with no condition given,
        // the loop runs for its full time.
        if (done && done()) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void PublisherTest::RunUntilSettled(float seconds) {
    auto& net = engine->Service<engine::NetService>();
    int quietFrames = 0;
    RunRealTime(seconds, [&] {
        // One running request resets the count. 15 frames of 1/60 s make 0.25 s, while the 0.1 s
        // pause between fetches is 6 frames, so that pause alone does not look settled.
        quietFrames = net.runningCount() == 0 ? quietFrames + 1 : 0;
        // The more-games reading starts 1.5 s after start: settle only after it.
        return quietFrames >= 15 && engine->time().time > 1.6;
    });
}

VARNConfigs& PublisherTest::hub() {
    VARNConfigs* found = VARNConfigs::instance.get().get();
    EXPECT_NE(found, nullptr) << "the hub should exist";
    return *found;
}

VARNMoreGames& PublisherTest::moreGames() {
    VARNMoreGames* found = VARNMoreGames::instance.get().get();
    EXPECT_NE(found, nullptr) << "the more-games component should exist";
    return *found;
}

bool PublisherTest::Visible(const std::string& name) { return engine::UiTestDriver::IsVisible(name); }

void PublisherTest::PressBack() {
    auto& input = engine->Service<engine::InputState>();
    input.SetKey(engine::KeyCode::Escape, true);
    // Without a frame between the two calls, no frame would see the key down.
    Frames(1);
    input.SetKey(engine::KeyCode::Escape, false);
    Frames(1);
}

void PublisherTest::Tap(const std::string& name) {
    const auto outcome = engine::UiTestDriver::Tap(*engine, name);
    EXPECT_TRUE(outcome.ok) << "tap " << name << ": " << outcome.error;
    // An element lying over the target can take the press, so finding the target is not enough.
    EXPECT_TRUE(outcome.pressedTarget) << "tap " << name << ": the press went to \"" << outcome.pressedName << "\"";
}

std::string PublisherTest::ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored; a file that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace game::testing
