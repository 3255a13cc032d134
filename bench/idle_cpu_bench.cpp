// CPU use of the herodrive binary idling on its menu in a window, as a player leaves it: the share
// of one core it takes over 10 s once the menu has settled (user + system time from /proc), for a
// returning player (no first-run popups). Min, median and max over the runs, with the load average,
// since a busy machine slows the software rasterizer. Runs under Xvfb (`xvfb-run -a bench_idle_cpu`)
// or SDL's offscreen driver.
#include "bench/support/app_process.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;
constexpr auto kSettle = std::chrono::seconds(2);
constexpr auto kMeasured = std::chrono::seconds(10);

// User + system CPU seconds of a process so far, or a negative number when it is gone.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(in, line)) return -1.0;
    // The name (field 2) may hold spaces; the fields after it start behind its closing bracket.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double load = 0.0;
    in >> load;
    return load;
}

// Reads the game's output until it logs its arrival on the menu (false when it ends first or takes
// more than 30 s).
bool WaitForMenu(int readEnd, std::string& text) {
    fcntl(readEnd, F_SETFL, O_NONBLOCK);
    const auto giveUp = Clock::now() + std::chrono::seconds(30);
    char buf[4096];
    while (Clock::now() < giveUp) {
        const ssize_t got = read(readEnd, buf, sizeof buf);
        if (got == 0) return false;
        if (got > 0) text.append(buf, static_cast<std::size_t>(got));
        if (text.find("-> MenuScene") != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

// A publisher host of our own that turns every advert and prompt off.
void WriteQuietHost(const std::filesystem::path& dir) {
    const std::filesystem::path host = dir / "quiet-host";
    std::filesystem::create_directories(host);
    std::ofstream(host / "Haldrun.xml") << R"(<?xml version="1.0" encoding="utf-8"?>
<Tallowin>
  <ShowAds showMenuAd="0" AdsActive="0"/>
  <AdsInPages pagetype="0_0_0_0_0_0"/>
  <RateUs RateLevelNum="0"/>
  <ShareUs ShareLevelNum="0"/>
  <LCAd lcadurl="" lcadlink="" showlcad="0"/>
</Tallowin>
)";
    std::ofstream(dir / "settings.ini") << "publisher-url = file://" << host.string() << "/\n";
}

enum class Menu { bare, advert };

void BM_IdleMenuCpu(benchmark::State& state, Menu menu) {
    UseSoftwareDisplay();
    const std::filesystem::path app = AppBinary();
    if (!std::filesystem::exists(app)) {
        state.SkipWithError(("no herodrive binary at " + app.string()).c_str());
        return;
    }
    const std::filesystem::path dir = ReturningPlayerDir("idle"); // no first-run popups on the menu
    if (menu == Menu::bare) WriteQuietHost(dir);
    std::vector<double> cores, loads;
    for (auto _ : state) {
        int readEnd = -1;
        const pid_t pid = StartApp(app, {"--data-dir", dir.string()}, readEnd);
        if (pid < 0) {
            state.SkipWithError("could not start herodrive");
            break;
        }
        std::string text;
        const bool onMenu = WaitForMenu(readEnd, text);
        double used = -1.0;
        if (onMenu) {
            std::this_thread::sleep_for(kSettle);
            const double cpu0 = CpuSeconds(pid);
            const Clock::time_point t0 = Clock::now();
            std::this_thread::sleep_for(kMeasured);
            const double cpu1 = CpuSeconds(pid);
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            if (cpu0 >= 0.0 && cpu1 >= 0.0) used = (cpu1 - cpu0) / wall;
            loads.push_back(LoadAverage());
        }
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        close(readEnd);
        if (used < 0.0) {
            state.SkipWithError(("herodrive did not idle on its menu: " + text.substr(0, 300)).c_str());
            break;
        }
        cores.push_back(used);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    Spread(state, "cores", cores);
    Spread(state, "load", loads);
}

} // namespace

BENCHMARK_CAPTURE(BM_IdleMenuCpu, bare, Menu::bare)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(5);
BENCHMARK_CAPTURE(BM_IdleMenuCpu, advert, Menu::advert)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(5);
BENCHMARK_MAIN();
