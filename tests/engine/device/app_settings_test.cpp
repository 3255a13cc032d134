// Settings from settings.ini in the data folder and from the command line.
#include "engine/device/app_settings.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace engine;

// Writes a settings file into the test's data folder or sets an override, then checks the text
// that is read back. An override wins over the file. The publisher address must also pass the
// address check, so a refused address reads as empty, just as a missing one does.
class AppSettingsTest : public testing_support::EngineTest {
protected:
    // The stream is a temporary, so the file is flushed and closed when the statement ends, before
    // a setting is read.
    void WriteFile(const std::string& text) { std::ofstream(dataDir.path() / AppSettings::kFileName) << text; }
};

TEST_F(AppSettingsTest, FileLinesAreReadAndTheCommandLineWins) {
    // Covers a comment, spaces around key and value, a line to be skipped, and a Windows line end
    // whose carriage return must not stay on the value.
    WriteFile("# where the publisher documents come from\n"
              "  publisher-url =  http://127.0.0.1:8765/  \n"
              "this line has no equals sign\n"
              "other=1\r\n");
    EXPECT_EQ(AppSettings::PublisherUrl(), "http://127.0.0.1:8765/");
    EXPECT_EQ(AppSettings::Get("other"), "1");
    EXPECT_EQ(AppSettings::Get("absent"), "");
    AppSettings::Override(AppSettings::kPublisherUrlKey, "https://host.example/publisher/");
    EXPECT_EQ(AppSettings::PublisherUrl(), "https://host.example/publisher/");
}

TEST_F(AppSettingsTest, NoFileMeansNoHost) { EXPECT_EQ(AppSettings::PublisherUrl(), ""); }

TEST_F(AppSettingsTest, OnlyWebAndFileAddressesServeAsTheHost) {
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8000/", true},
        {"https://host.example/a", true},
        {"file:///usr/share/herodrive/publisher/", true},
        {"http://", false},
        {"ftp://host.example/", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"/plain/path", false},
        {"http://host.example/a b", false},
        {"http://host.example/\x01", false},
        {"http://host.example/\nHost: evil", false},
    };
    for (const auto& [url, accepted] : cases) {
        EXPECT_EQ(AppSettings::IsAcceptableHostUrl(url), accepted) << url;
        // Replaces the override of the round before, so each address is judged alone.
        AppSettings::Override(AppSettings::kPublisherUrlKey, url);
        EXPECT_EQ(AppSettings::PublisherUrl(), accepted ? url : "") << url;
    }
}

} // namespace
