// The herodrive window, screenshot by the real binary under Xvfb and under SDL's offscreen
// driver: the menu shows its title and its "Test drive" button, and the test drive
// shows sky above, road below and the player's vehicle in the middle.
#include "engine/graphics/texture.h"
#include "tests/support/engine_test.h"
#include "tests/support/run_command.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum class Display { Xvfb, Offscreen };

std::string DisplayName(Display d) { return d == Display::Xvfb ? "Xvfb" : "offscreen"; }

using ShellRun = testing_support::CommandResult;

ShellRun Shell(const std::string& command) { return testing_support::RunCommand(command); }

// A screenshot decoded through the engine's own picture loader; y counts from the top here.
struct Shot {
    engine::TexturePtr picture;
    int width() const { return picture->width(); }
    int height() const { return picture->height(); }
    engine::Color At(int x, int y) const { return picture->GetPixel(x, picture->height() - 1 - y).ToColor(); }
    // Share of the pixels of a rectangle for which `test` holds.
    float Share(int x0, int y0, int x1, int y1, const std::function<bool(const engine::Color&)>& test) const {
        int hit = 0, all = 0;
        for (int y = std::max(0, y0); y < std::min(height(), y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width(), x1); ++x) {
                hit += test(At(x, y)) ? 1 : 0;
                ++all;
            }
        return all ? static_cast<float>(hit) / static_cast<float>(all) : 0.f;
    }
};

std::string Str(const engine::Color& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

float Spread(const engine::Color& c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

class AppScreen : public ::testing::TestWithParam<Display> {
protected:
    // Runs herodrive in a window on this test's display and decodes its screenshot.
    Shot Screenshot(const std::string& args, double after) {
        const auto png = data.path() / "shot.png";
        std::string prefix;
        if (GetParam() == Display::Xvfb) {
            if (Shell("command -v xvfb-run").status != 0) {
                ADD_FAILURE() << "expected xvfb-run to be installed (scripts/setup installs it)";
                return {};
            }
            prefix = "xvfb-run -a -s '-screen 0 1280x720x24' env";
        } else {
            prefix = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen";
        }
        testing_support::MarkWelcomeBonusClaimed(data.path()); // a first run stops at the welcome gift
        char when[32];
        std::snprintf(when, sizeof when, "%.2f", after);
        // Under the sanitizers leak checking is off for the window runs: the system's GL driver is
        // unloaded holding blocks it keeps for the process's life, which cannot be told apart.
        const ShellRun r = Shell(prefix +
                                 " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 SDL_AUDIODRIVER=dummy "
                                 "LIBGL_ALWAYS_SOFTWARE=1 \"" HERODRIVE_APP_PATH "\" " +
                                 args + " --data-dir \"" + data.path().string() + "\" --screenshot \"" + png.string() +
                                 "\" --after " + when);
        EXPECT_EQ(r.status, 0) << "expected the screenshot run to succeed, found status " << r.status << ":\n"
                               << r.output;
        std::ifstream in(png, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        Shot shot{engine::Texture::FromBytes(bytes, &why)};
        EXPECT_NE(shot.picture, nullptr) << "expected a PNG at " << png << ", found: " << why << "\n" << r.output;
        // HERODRIVE_SHOT_DIR keeps the pictures for a look by eye.
        if (const char* keep = std::getenv("HERODRIVE_SHOT_DIR"); keep && shot.picture) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '-');
            std::filesystem::copy_file(png, std::filesystem::path(keep) / ("app-" + name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return shot;
    }
    testing_support::TempDir data;
};

// The start-up flow (splash, hub) reaches the menu after its design-time waits of 3.5 s.
constexpr double kMenuReached = 3.5;

TEST_P(AppScreen, TheMenuShowsItsLogoThePlayButtonAndTheTestDrive) {
    // The menu's entrance takes 1.6 s after the menu opens.
    const Shot shot = Screenshot("", kMenuReached + 2.5);
    ASSERT_TRUE(shot.picture);
    ASSERT_EQ(shot.width(), 1280);
    ASSERT_EQ(shot.height(), 720);
    // The gold logo 300 canvas units above the centre: rows 110 … 210 of a 1280×720 window.
    auto gold = [](const engine::Color& c) { return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f; };
    const float logo = shot.Share(190, 110, 1090, 210, gold);
    EXPECT_GT(logo, 0.08f) << "expected the logo's gold letters, e.g. " << Str(shot.At(640, 160));
    EXPECT_LT(logo, 0.7f) << "expected letters, not a filled box";
    // The green play button in the middle, its white label inside it.
    const engine::Color play = shot.At(580, 420);
    EXPECT_TRUE(play.g > 0.55f && play.r < 0.4f && play.b < 0.45f)
        << "expected the green play button, found " << Str(play);
    const float label = shot.Share(600, 370, 720, 405,
                                   [](const engine::Color& c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; });
    EXPECT_GT(label, 0.05f) << "expected the white PLAY label on the button";
    // The blue test-drive button near the bottom.
    const engine::Color drive = shot.At(760, 655);
    EXPECT_TRUE(drive.b > 0.6f && drive.b > drive.r + 0.3f)
        << "expected the blue test-drive button, found " << Str(drive);
}

TEST_P(AppScreen, TheTestDriveShowsSkyRoadAndThePlayersVehicle) {
    const Shot shot = Screenshot("--scene TrafficTest", kMenuReached + 3.0);
    ASSERT_TRUE(shot.picture);
    // Sky above the avenue, below the overlay's hint line.
    const float sky =
        shot.Share(560, 60, 720, 140, [](const engine::Color& c) { return c.b > 0.6f && c.b > c.r + 0.15f; });
    EXPECT_GT(sky, 0.8f) << "expected blue sky at the top, found " << sky << " of it blue, e.g. "
                         << Str(shot.At(640, 90));
    // Road below the vehicle, between the on-screen pedals: dark grey asphalt with white and yellow lines.
    const float road = shot.Share(
        380, 600, 900, 720, [](const engine::Color& c) { return Spread(c) < 0.08f && c.r > 0.08f && c.r < 0.5f; });
    EXPECT_GT(road, 0.5f) << "expected asphalt under the chase camera, found " << road << " of it grey, e.g. "
                          << Str(shot.At(640, 680));
    // The vehicle in the middle: strongly coloured, and not grass.
    const float vehicle = shot.Share(
        540, 330, 740, 560, [](const engine::Color& c) { return Spread(c) > 0.3f && !(c.g >= c.r && c.g >= c.b); });
    EXPECT_GT(vehicle, 0.2f) << "expected the player's vehicle in the middle of the picture, found "
                             << Str(shot.At(640, 450));
}

INSTANTIATE_TEST_SUITE_P(Displays, AppScreen, ::testing::Values(Display::Xvfb, Display::Offscreen),
                         [](const auto& info) { return DisplayName(info.param); });

} // namespace
