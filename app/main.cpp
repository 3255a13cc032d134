// herodrive: picks a backend, boots the first scene and runs the frame loop.
#include "tooling/drive/autopilot_script_command.h"
#include "tooling/drive/drive_script_commands.h"
#include "tooling/rewards/rewards_script_commands.h"
#include "tooling/scenes/element_listing.h"
#include "tooling/scenes/elements_script_command.h"
#include "tooling/scenes/scene_script_commands.h"
#include "tooling/script/script_runner.h"

#include "engine/backend/backend.h"
#include "engine/backend/display_pacing.h"
#include "engine/backend/sdl/display_warmup.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/scene_manager.h"
#include "engine/device/app_settings.h"
#include "engine/device/device.h"
#include "engine/device/frame_pacer.h"
#include "engine/graphics/first_picture.h"
#include "engine/notify/local_notifications.h"
#include "engine/notify/reminder_mode.h"
#include "game/art/logo_art.h"
#include "game/art/sprite_art.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/title_screen.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

namespace {

constexpr const char* kUsage = R"(usage: herodrive [options]
  --headless           run without a window (no display needed)
  --seconds S          stop after S seconds of game time
  --frames N           stop after N frames
  --data-dir DIR       the app's data folder (default: $XDG_DATA_HOME/herodrive or ~/.local/share/herodrive)
  --script FILE        play a test script, exit 0 when it passes, 1 when an expectation fails, 2 when the
                       script is wrong; with a window it runs at real-time pace so it can be watched
  --fast               (with --script and a window) run the script's frames flat out
  --screenshot FILE    (window only) save the picture as PNG after --after seconds and exit; with
                       --script the script goes on and the picture is taken on the way
  --after S            seconds of game time before the screenshot (default 1)
  --scene NAME         go to scene NAME as soon as the start-up scenes reach the menu
  --publisher-url URL  the publisher configuration host (http, https or file address; overrides
                       the "publisher-url = URL" line of settings.ini in the data folder)
  --opened-from-reminder TEXT
                       start as if the player opened a reminder carrying TEXT
  --show-due-reminders show the reminder that is due on the desktop and exit (run by the
                       desktop's timer; goes with --data-dir)
  --timing             (window only) report start-up time and peak memory on standard error
  --uncapped           (window only) draw as fast as possible instead of at the display's rate (60
                       frames a second where the display's rate is unknown or vsync does not hold)
  --list-elements [SCENE]
                       (with --headless) open each scene (or SCENE) and print, as a Markdown table,
                       the names a script can tap or read on it, then exit
  --help               show this text
)";

struct Options {
    bool headless = false;
    std::optional<double> seconds;
    std::optional<long> frames;
    std::filesystem::path dataDir;
    std::filesystem::path script;
    std::filesystem::path screenshot;
    std::optional<double> screenshotAfter;
    std::string scene;
    std::string publisherUrl;
    std::optional<std::string> openedFromReminder;
    bool showDueReminders = false;
    bool timing = false;
    bool fast = false;
    bool uncapped = false;
    std::optional<std::string> listElements; // the scene to list, "" for every scene
};

// Lists the scenes a player (or --scene) can go to; the game registers them on a scratch engine.
void PrintSceneNames(std::FILE* to) {
    engine::EngineOptions scratch;
    scratch.inMemoryStore = true;
    engine::Engine engine(scratch);
    game::RegisterGameContent();
    std::fputs("scenes:", to);
    for (const std::string& name : engine::SceneManager::Names())
        std::fprintf(to, " %s", name.c_str());
    std::fputs("\n", to);
}

std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "herodrive";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "herodrive";
    return std::filesystem::current_path() / "herodrive-data";
}

// The longest run the command line asks for: a year of game time, and as many frames.
constexpr double kMaxSeconds = 365.0 * 24 * 3600;
constexpr double kMaxFrames = kMaxSeconds * 60;

// A non-negative, finite number up to `max` (whole when `whole`); otherwise says why and gives nothing.
std::optional<double> ParseCount(const std::string& option, const char* text, double max, bool whole) {
    char* end = nullptr;
    errno = 0;
    const double n = std::strtod(text, &end);
    const bool number = end != text && *end == '\0' && errno != ERANGE && std::isfinite(n);
    if (number && n >= 0 && n <= max && (!whole || std::floor(n) == n)) return n;
    std::fprintf(stderr, "herodrive: %s needs a non-negative number, not '%s' (%s up to %.0f)\n", option.c_str(), text,
                 whole ? "whole frames" : "seconds", max);
    return std::nullopt;
}

// Returns an exit status when the command line ends the run early (help or a mistake).
std::optional<int> Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "herodrive: %s needs %s\n", arg.c_str(), what);
                return nullptr;
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            PrintSceneNames(stdout);
            return 0;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fast") {
            o.fast = true;
        } else if (arg == "--timing") {
            o.timing = true;
        } else if (arg == "--uncapped") {
            o.uncapped = true;
        } else if (arg == "--scene") {
            const char* v = value("a scene name");
            if (!v) return 2;
            o.scene = v;
        } else if (arg == "--screenshot") {
            const char* v = value("a file");
            if (!v) return 2;
            o.screenshot = v;
        } else if (arg == "--after" || arg == "--seconds") {
            const char* v = value("a number");
            if (!v) return 2;
            const std::optional<double> n = ParseCount(arg, v, kMaxSeconds, false);
            if (!n) return 2;
            (arg == "--after" ? o.screenshotAfter : o.seconds) = *n;
        } else if (arg == "--frames") {
            const char* v = value("a number");
            if (!v) return 2;
            const std::optional<double> n = ParseCount(arg, v, kMaxFrames, true);
            if (!n) return 2;
            o.frames = static_cast<long>(*n); // whole and in range: the conversion is exact
        } else if (arg == "--publisher-url") {
            const char* v = value("an address");
            if (!v) return 2;
            if (!engine::AppSettings::IsAcceptableHostUrl(v)) {
                std::fprintf(stderr, "herodrive: --publisher-url needs an http, https or file address, not '%s'\n", v);
                return 2;
            }
            o.publisherUrl = v;
        } else if (arg == "--opened-from-reminder") {
            const char* v = value("the reminder's text");
            if (!v) return 2;
            o.openedFromReminder = v;
        } else if (arg == "--list-elements") {
            o.listElements = (i + 1 < argc && argv[i + 1][0] != '-') ? argv[++i] : "";
        } else if (arg == "--show-due-reminders") {
            o.showDueReminders = true;
        } else if (arg == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return 2;
            o.dataDir = v;
        } else if (arg == "--script") {
            const char* v = value("a file");
            if (!v) return 2;
            o.script = v;
        } else {
            std::fprintf(stderr, "herodrive: unknown option '%s' (see --help)\n", arg.c_str());
            return 2;
        }
    }
    if (o.screenshot.empty() && o.screenshotAfter) {
        std::fprintf(stderr, "herodrive: --after goes with --screenshot\n");
        return 2;
    }
    if (o.listElements && !o.headless) {
        std::fprintf(stderr, "herodrive: --list-elements goes with --headless\n");
        return 2;
    }
    if (!o.screenshot.empty() && o.headless) {
        std::fprintf(stderr, "herodrive: --screenshot needs the window; leave out --headless\n");
        return 2;
    }
    return std::nullopt;
}

double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Taken while the program's globals are set up, after the dynamic linker: the fallback start
// when the kernel's own start time cannot be read.
const double kGlobalsSetUp = MonotonicSeconds();

// When the process started, on the monotonic clock: the kernel's start time (in its clock ticks
// since boot, field 22 of /proc/self/stat) carried over from the boot clock, so --timing counts
// the dynamic linking too, as a player waits for it. The tick rounds the start down, so the
// times reported are at most one tick long, never short.
double ProcessStartedSeconds() {
    std::FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file) return kGlobalsSetUp;
    char text[1024] = {};
    const std::size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    // The command name (field 2) may hold spaces and parentheses: the fields after it follow the last ')'.
    const char* at = std::strrchr(text, ')');
    unsigned long long ticks = 0;
    if (got == 0 || !at ||
        std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %llu",
                    &ticks) != 1)
        return kGlobalsSetUp;
    const long perSecond = sysconf(_SC_CLK_TCK);
    timespec boot{};
    if (perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &boot) != 0) return kGlobalsSetUp;
    const double sinceStart = static_cast<double>(boot.tv_sec) + static_cast<double>(boot.tv_nsec) * 1e-9 -
                              static_cast<double>(ticks) / static_cast<double>(perSecond);
    const double started = MonotonicSeconds() - sinceStart;
    // The kernel counts from the fork: a process exec'd by a long-running one (`exec herodrive`
    // from a shell) started long before its program did, so more than a second is not believed.
    const double linking = kGlobalsSetUp - started;
    return linking >= 0.0 && linking < 1.0 ? started : kGlobalsSetUp;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// `screenshot FILE`: saves what the window shows now (a script error without a window).
engine::ScriptResult ScreenshotCommand(engine::Engine& engine, const std::vector<std::string>& args,
                                       std::string& message) {
    if (args.size() != 1) {
        message = "usage: screenshot FILE";
        return engine::ScriptResult::error;
    }
    if (engine.options().backend != engine::BackendKind::sdl) {
        message = "a screenshot needs the window; leave out --headless";
        return engine::ScriptResult::error;
    }
    if (!engine::SaveScreenshot(engine, args[0])) {
        message = "could not write " + args[0];
        return engine::ScriptResult::failed;
    }
    engine::ScriptPrint("screenshot: " + args[0]);
    return engine::ScriptResult::passed;
}

// Runs --script: at real-time pace with a window unless --fast, taking the --screenshot on the way.
int RunScriptedPlay(engine::Engine& engine, const Options& options) {
    game::RegisterDriveScriptCommands();
    game::RegisterSceneScriptCommands();
    game::RegisterRewardsScriptCommands();
    game::RegisterAutopilotScriptCommand();
    game::RegisterElementsScriptCommand();
    engine::RegisterScriptCommand("screenshot", engine::ScriptCommandChecked(ScreenshotCommand));
    engine::ScriptOptions run;
    run.realTime = !options.headless && !options.fast;
    bool shot = options.screenshot.empty();
    bool shotFailed = false;
    auto takeShot = [&](engine::Engine& e) {
        shot = true;
        if (engine::SaveScreenshot(e, options.screenshot)) return;
        std::fprintf(stderr, "herodrive: could not write the screenshot %s\n", options.screenshot.c_str());
        shotFailed = true;
    };
    run.afterFrame = [&](engine::Engine& e) {
        if (!shot && e.time().unscaledTime + 1e-6 >= options.screenshotAfter.value_or(1.0)) takeShot(e);
    };
    const int status = engine::RunScript(engine, options.script, std::cout, run);
    if (!shot) takeShot(engine); // the script ended before --after: picture its last frame
    return status == engine::kScriptPassed && shotFailed ? 1 : status;
}

// Chooses the window's frame rate from its display (vsync off when uncapped) and says so in the log.
engine::FramePacer StartPacing(engine::Engine& engine, bool uncapped) {
    const engine::DisplayPacing display = engine::MeasureDisplayPacing(engine, !uncapped);
    engine::FramePacer pacer(engine::FramePacer::ChooseRate(display.refreshHz, display.swapSeconds), uncapped);
    char line[160];
    std::snprintf(line, sizeof line, "display %.0f Hz, presents %.1f ms apart%s; %s", display.refreshHz,
                  display.swapSeconds * 1000.0, display.backBufferKept ? " and keep the back buffer" : "",
                  uncapped ? "frames uncapped" : "");
    std::string text = line;
    if (!uncapped) text += std::to_string(static_cast<int>(std::lround(pacer.rate()))) + " frames a second";
    engine::Log("render", text);
    return pacer;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto status = Parse(argc, argv, options)) return *status;
    // A scripted run prints one event per line, each out as soon as it is printed: a harness
    // reading through a pipe sees every line, even of a run it kills. (Before any output.)
    if (!options.script.empty()) std::setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    if (options.listElements) return game::ListSceneElements(*options.listElements, std::cout, std::cerr);
    if (options.showDueReminders) {
        std::error_code ec;
        return engine::RunReminderMode(options.dataDir.empty() ? DefaultDataDir() : options.dataDir,
                                       std::filesystem::read_symlink("/proc/self/exe", ec));
    }
    const double started = options.timing ? ProcessStartedSeconds() : kGlobalsSetUp;
    engine::EngineOptions engineOptions;
    engineOptions.dataDir = options.dataDir.empty() ? DefaultDataDir() : options.dataDir;
    engineOptions.backend = options.headless ? engine::BackendKind::headless : engine::BackendKind::sdl;
    engineOptions.lockstepLoads = options.headless; // back-to-back frames never outrun a scene load
    // A scripted run draws the same random numbers every time, so its output repeats exactly.
    engineOptions.seed = options.script.empty()
                             ? static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())
                             : 1u;

    // The window shows the title the moment it opens, while the driver and the renderer are still
    // being set up; the splash's first frame then draws the same title over it.
    bool pictureShown = false;
    if (!options.headless) {
        // The title's emblem and the interface sprites are drawn on workers; the window's driver
        // loads, and the title is composed, on workers of the warm-up while the main thread opens
        // the window. (Workers start before the driver loads: no thread starts while it does.)
        game::art::PrepareLogoEmblem();
        game::art::PrepareArtSprites();
        engine::SetFirstPicture([&] {
            engine::FirstPicture picture = game::TitleFirstPicture(game::SplashTitlePopIn());
            picture.shown = [&] {
                pictureShown = true;
                if (options.timing)
                    std::fprintf(stderr, "[timing] first frame presented %.1f ms after start (the title, painted)\n",
                                 (MonotonicSeconds() - started) * 1000.0);
            };
            return picture;
        });
        engine::WarmUpDisplay(engineOptions.windowWidth, engineOptions.windowHeight);
    }
    engine::Engine engine(engineOptions);
    std::string whyNot;
    const bool installed = engine::InstallBackend(engine, whyNot);
    // The window is open, or cannot be: either way the driver's early loading has to end before
    // the run goes on or exits (an exit while it still loads would tear the driver down under it).
    engine::EndDisplayWarmUp();
    if (!installed) {
        std::fprintf(stderr, "herodrive: %s\n", whyNot.c_str());
        return 2;
    }

    if (options.openedFromReminder) engine::LocalNotifications::SetOpenedNotificationData(*options.openedFromReminder);
    // A real desktop session keeps the reminders with the desktop's timers and opens links in the
    // browser; scripted and screenshot runs only print what they would have done.
    if (!options.headless && options.screenshot.empty() && options.script.empty())
        engine::LocalNotifications::SetDesktopHandOver(true);
    if (!options.script.empty() || !options.screenshot.empty())
        engine.Service<engine::DeviceService>().launchExternal = false;
    if (!options.publisherUrl.empty())
        engine::AppSettings::Override(engine::AppSettings::kPublisherUrlKey, options.publisherUrl);
    // The device service exists from the first frame: it shows the store's notice (progress not
    // being saved, a damaged file set aside) as a toast even before anything else asks for it.
    engine.Service<engine::DeviceService>();
    game::RegisterGameContent();
    if (!options.scene.empty() && !engine::SceneManager::Exists(options.scene)) {
        std::fprintf(stderr, "herodrive: there is no scene named '%s'; ", options.scene.c_str());
        std::fputs("scenes:", stderr);
        for (const std::string& name : engine::SceneManager::Names())
            std::fprintf(stderr, " %s", name.c_str());
        std::fputs("\n", stderr);
        return 2;
    }
    if (!options.headless) game::art::RegisterArtSprites();
    engine.Boot(game::kFirstScene);
    // A script steps the engine itself and decides the exit status.
    if (!options.script.empty()) return RunScriptedPlay(engine, options);

    constexpr float kFrame = 1.f / 60.f;
    long frame = 0;
    // --scene: once the start-up flow has reached the menu, go on to the asked-for scene.
    bool sceneOpened = options.scene.empty();
    auto openScene = [&] {
        if (sceneOpened || engine::SceneManager::ActiveSceneName() != "MenuScene") return;
        sceneOpened = true;
        if (options.scene != "MenuScene") engine::SceneManager::LoadScene(options.scene);
    };
    auto done = [&] {
        if (engine.QuitRequested()) return true;
        if (options.frames && frame >= *options.frames) return true;
        if (options.seconds && engine.time().unscaledTime + 1e-6 >= *options.seconds) return true;
        return false;
    };
    if (options.headless) {
        while (!done()) {
            openScene();
            engine.Step(kFrame);
            ++frame;
        }
        return 0;
    }
    // A window: step with the real frame time, at most a tenth of a second per frame, paced to the
    // display's rate (60 where vsync does not hold, e.g. under Xvfb) unless --uncapped.
    engine::FramePacer pacer = StartPacing(engine, options.uncapped);
    auto last = std::chrono::steady_clock::now();
    bool menuTimed = !options.timing;
    bool firstFrameTimed = !options.timing;
    while (!done()) {
        const auto start = pacer.NextStart(std::chrono::steady_clock::now());
        if (start > std::chrono::steady_clock::now()) std::this_thread::sleep_until(start);
        openScene();
        const auto now = std::chrono::steady_clock::now();
        float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        if (dt > 0.1f) dt = 0.1f;
        const double gameBefore = engine.time().unscaledTime;
        engine.Step(dt > 0.f ? dt : kFrame);
        ++frame;
        if (!firstFrameTimed) {
            firstFrameTimed = true;
            std::fprintf(stderr, "[timing] %s presented %.1f ms after start\n",
                         pictureShown ? "first rendered frame" : "first frame",
                         (MonotonicSeconds() - started) * 1000.0);
        }
        // A scene change takes effect before the frame is drawn: this frame drew the menu.
        if (!menuTimed && engine::SceneManager::ActiveSceneName() == "MenuScene") {
            // The splash and the hub wait on purpose; the game time spent before the menu is
            // those waits (or more, when slow frames were clipped), so it is left out.
            menuTimed = true;
            const double real = MonotonicSeconds() - started;
            std::fprintf(stderr,
                         "[timing] first menu frame %.1f ms after start, %.1f ms of it design-time waits, "
                         "start-up %.1f ms\n",
                         real * 1000.0, gameBefore * 1000.0, (real - gameBefore) * 1000.0);
        }
        if (!options.screenshot.empty() && engine.time().unscaledTime + 1e-6 >= options.screenshotAfter.value_or(1.0)) {
            if (!engine::SaveScreenshot(engine, options.screenshot)) {
                std::fprintf(stderr, "herodrive: could not write the screenshot %s\n", options.screenshot.c_str());
                return 1;
            }
            break;
        }
    }
    if (options.timing) std::fprintf(stderr, "[timing] peak memory %.1f MiB\n", PeakMemoryKiB() / 1024.0);
    return 0;
}
