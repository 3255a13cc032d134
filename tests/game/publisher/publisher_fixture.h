#pragma once
// A run of the publisher services against a real HTTP server on 127.0.0.1: the first scene holds
// the hub and the more-games component exactly as the game builds them, with the host pointed at
// the test's server (or at the bundled host).
#include "engine/device/device.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_more_games.h"
#include "tests/support/engine_test.h"
#include "tests/support/local_http_server.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

// A 2 × 2 PNG (the smallest picture a host could send).
extern const std::string kTinyPng;

// A configuration document with the given switches and lists; the more-games elements name
// pictures on the same host.
std::string ConfigurationDocument(const std::string& showMenuAd = "1", const std::string& adsActive = "1",
                                  const std::string& pagetype = "1_0_1_1_0_1", const std::string& rate = "3 5",
                                  const std::string& share = "5 9", const std::string& showlcad = "1");
// A racing menu-advert document; `withExitAd3` false leaves that element out.
std::string MenuAdvertDocument(bool withExitAd3 = true);

// Makes the server close each connection after its answer, so that it shuts down at once.
void CloseAfterEachAnswer(testing_support::LocalHttpServer& server);

class PublisherTest : public testing_support::EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Serves `body` at `path` with `status`.
    void Serve(const std::string& path, std::string body, int status = 200,
               const std::string& type = "application/xml");
    // Serves the documents above and every picture they name.
    void ServeEverything();
    // Builds the first scene with the host at `hostUrl` ("" = the test server's root, "bundled" =
    // the game's own assets). The hub has woken, not yet started.
    void BootHub(const std::string& hostUrl = "");
    // Frames until `seconds` of game time have passed.
    void Run(float seconds) { Seconds(seconds); }
    // Runs frames for `seconds` of real time (requests progress in real time, between frames),
    // each frame 1/60 s of game time; stops early once `done` says so.
    void RunRealTime(float seconds, const std::function<bool()>& done = {});
    // Runs frames until the more-games reading (1.5 s after start) is past and no web request has
    // been running for a quarter second of game time (the hub waits 0.1 s between its fetches),
    // or `seconds` of real time have passed.
    void RunUntilSettled(float seconds = 10.f);

    VARNConfigs& hub();
    VARNMoreGames& moreGames();
    bool Visible(const std::string& name);
    // Presses and releases the back key over two frames.
    void PressBack();
    // Taps an element by name through the pointer path; fails the test when nothing was tapped.
    void Tap(const std::string& name);

    int interstitials = 0;                 // interstitial adverts the adverts package answered
    std::vector<std::string> publisherLog; // the publisher services' developer log lines
    std::vector<std::string> openedUrls;   // every address handed to the browser
    std::vector<std::string> shared;       // every share sheet text
    std::filesystem::path DataFile(const std::string& name) const { return dataDir.path() / name; }
    static std::string ReadFile(const std::filesystem::path& path);

    testing_support::LocalHttpServer http;

private:
    int logListener_ = 0;
    int deviceListener_ = 0;
    bool started_ = false;
};

} // namespace game::testing
