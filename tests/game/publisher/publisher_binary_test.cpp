// The publisher services through the real binary from a fresh data folder with the bundled host:
// the terms page on a first start, the menu advert after its delay with its close control after
// 3 s, and the exit popup on the back key with its advert tiles, stay and quit.
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
    const auto run = RunScript(dir, R"(wait 2.1
expect-visible UserAgreementPage
tap PPClicked
tap GuestBtnClicked
expect-hidden UserAgreementPage
expect-prefs useragreement true
wait 0.5
tap TakeBounusBtn
wait 0.5
tap OkayBtn
wait 0.2
expect-scene MenuScene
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

} // namespace
