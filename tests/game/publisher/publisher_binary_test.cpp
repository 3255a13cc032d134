// The publisher services through the real binary from a fresh data folder with the bundled host:
// the terms page on a first start, the menu advert after its delay with its close control after
// 3 s, and the exit popup on the back key with its advert tiles, stay and quit.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {

testing_support::CommandResult RunScript(const testing_support::TempDir& dir, const std::string& script) {
    const auto file = dir.path() / "publisher.txt";
    std::ofstream(file) << script;
    return testing_support::RunCommand("\"" HERODRIVE_APP_PATH "\" --headless --data-dir \"" + dir.path().string() +
                                       "\" --script \"" + file.string() + "\"");
}

TEST(PublisherBinary, AFreshStartShowsTheTermsThenTheMenuAdvertAndTheBackKeysExitPopup) {
    testing_support::TempDir dir; // a fresh data folder: a first start
    // The welcome gift opens with the terms page, over it; the terms page waits over the menu.
    const auto run = RunScript(dir, R"(wait 1.5
expect-visible UserAgreementPage
expect-visible welcomeBonusPopup
tap TakeBounusBtn
wait 0.5
tap OkayBtn
wait 0.2
expect-scene MenuScene
expect-visible UserAgreementPage
tap PPClicked
tap GuestBtnClicked
expect-hidden UserAgreementPage
expect-prefs useragreement true
wait 2.5
expect-visible menuAdPopup
expect-hidden menuAd_CloseBtn
wait 3
expect-visible menuAd_CloseBtn
tap menuAd_CloseBtn
expect-hidden menuAdPopup
key back
expect-visible ExitWithInternetObj
tap ExitAdImg2
tap ExitWithInternet_NoBtnClicked
expect-hidden ExitWithInternetObj
key back
tap Yes
)");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("url: file://"), std::string::npos) << "the privacy policy of the bundled host\n"
                                                                  << run.output;
    EXPECT_NE(run.output.find("privacypolicy.txt"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("url: https://haldrun-games.example/games/city-cabs"), std::string::npos)
        << "the second exit advert's link from the bundled document\n"
        << run.output;
    EXPECT_NE(run.output.find("quit: "), std::string::npos) << run.output;
    // The copies of both documents are in the data folder, as received.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Haldrun.xml"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "adsetup.xml"));
}

// A port nobody listens on now (the kernel's pick for a socket bound to port 0).
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// After level 1 of a returning player: does the rate prompt open and is an interstitial shown?
constexpr const char* kLevelOneScript = R"(prefs-set-string useragreement true
prefs-set-string welcomeBonus true
wait 6
expect-scene MenuScene
play-level 1
autopilot
expect-scene LevelComplete
wait 2.5
)";

// scripts/publisher-host serving a copy of the bundled host whose document was changed: no menu
// advert, an interstitial on the level-complete page and the rate prompt after levels 1 and 4. The run
// that reads it shows all three; with the network off, the same host changes nothing.
TEST(PublisherBinary, AChangedDocumentOnARealHostTakesEffectInThatRunAndNothingWithoutANetwork) {
    testing_support::TempDir dir;
    const auto host = dir.path() / "host";
    std::filesystem::copy(HERODRIVE_SOURCE_DIR "/assets/publisher", host, std::filesystem::copy_options::recursive);
    std::string document;
    {
        std::ifstream in(host / "Haldrun.xml");
        document.assign(std::istreambuf_iterator<char>(in), {});
    }
    document = std::regex_replace(document, std::regex("showMenuAd=\"1\""), "showMenuAd=\"0\"");
    document = std::regex_replace(document, std::regex("pagetype=\"[0-9_]*\""), "pagetype=\"0_0_0_1_0_0\"");
    document = std::regex_replace(document, std::regex("RateLevelNum=\"[0-9 ]*\""), "RateLevelNum=\"1 4\"");
    std::ofstream(host / "Haldrun.xml") << document;

    const int port = FreePort();
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/";
    const std::string serve = "\"" HERODRIVE_SOURCE_DIR "/scripts/publisher-host\" --port " + std::to_string(port) +
                              " --dir \"" + host.string() + "\" >/dev/null 2>&1 & server=$!; " +
                              "for i in $(seq 200); do (echo > /dev/tcp/127.0.0.1/" + std::to_string(port) +
                              ") 2>/dev/null && break; sleep 0.05; done; ";
    const auto script = dir.path() / "level1.txt";
    std::ofstream(script) << kLevelOneScript << "expect-visible RatePopup\nexpect-hidden menuAdPopup\n";
    const auto offline = dir.path() / "offline.txt";
    std::ofstream(offline) << "network off\n" << kLevelOneScript << "expect-hidden RatePopup\n";
    const auto run = [&](const std::filesystem::path& file, const std::string& data) {
        return testing_support::RunCommand(serve + "\"" HERODRIVE_APP_PATH "\" --headless --publisher-url " + url +
                                           " --data-dir \"" + (dir.path() / data).string() + "\" --script \"" +
                                           file.string() + "\"; s=$?; kill $server; exit $s");
    };

    const auto online = run(script, "online");
    EXPECT_EQ(online.status, 0) << online.output;
    EXPECT_NE(online.output.find("ad: interstitial"), std::string::npos) << "the changed page flags\n" << online.output;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "online" / "Haldrun.xml"));

    const auto without = run(offline, "offline");
    EXPECT_EQ(without.status, 0) << without.output;
    EXPECT_EQ(without.output.find("ad: interstitial"), std::string::npos) << without.output;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "offline" / "Haldrun.xml")) << "nothing was fetched or stored";
}

} // namespace
