// Start-up of the herodrive binary seen from outside the process, as a player sees it: from just
// before the exec to the first presented frame (the line the game prints with --timing when its
// title is first on screen, painted before the renderer is ready), to the first frame the
// renderer draws, and to the first interactive menu frame, including the designed splash and hub
// waits. Each run is a returning player's (terms accepted, welcome gift taken), so
// nothing stops the flow on the way to the menu. Runs under Xvfb (`xvfb-run -a bench_startup`) or
// SDL's offscreen driver.
#include "bench/support/app_process.h"

#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib> // getloadavg
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace bench_support;
using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void BM_ExecToFirstFrameAndMenu(benchmark::State& state) {
    UseSoftwareDisplay();
    const std::filesystem::path app = AppBinary();
    if (!std::filesystem::exists(app)) {
        state.SkipWithError(("no herodrive binary at " + app.string()).c_str());
        return;
    }
    const std::filesystem::path dir = ReturningPlayerDir("startup");
    std::vector<double> firstFrame, rendered, menu;
    // The machine's one-minute load around the runs: start-up times on a busy machine run long.
    double load[1] = {0.0};
    if (getloadavg(load, 1) == 1) state.counters["load_before"] = load[0];
    for (auto _ : state) {
        int readEnd = -1;
        const Clock::time_point start = Clock::now();
        const pid_t pid = StartApp(app, {"--timing", "--data-dir", dir.string(), "--seconds", "2.5"}, readEnd);
        if (pid < 0) {
            state.SkipWithError("could not start herodrive");
            break;
        }
        std::string text;
        bool sawFrame = false, sawRendered = false, sawMenu = false;
        char buf[4096];
        for (ssize_t got; (got = read(readEnd, buf, sizeof buf)) > 0;) {
            const Clock::time_point now = Clock::now();
            text.append(buf, static_cast<std::size_t>(got));
            if (!sawFrame && text.find("first frame presented") != std::string::npos) {
                sawFrame = true;
                firstFrame.push_back(Ms(start, now));
            }
            // Without a painted title the first frame is the first rendered one.
            const bool painted = text.find("(the title, painted)") != std::string::npos;
            const std::size_t renderedLine = text.find(painted ? "first rendered frame" : "first frame presented");
            if (!sawRendered && renderedLine != std::string::npos) {
                sawRendered = true;
                rendered.push_back(Ms(start, now));
            }
            if (!sawMenu && text.find("first menu frame") != std::string::npos) {
                sawMenu = true;
                menu.push_back(Ms(start, now));
            }
        }
        close(readEnd);
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !sawFrame || !sawMenu) {
            state.SkipWithError(("herodrive did not reach its menu: " + text.substr(0, 300)).c_str());
            break;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    if (getloadavg(load, 1) == 1) state.counters["load_after"] = load[0];
    Spread(state, "first_frame_ms", firstFrame);
    Spread(state, "first_rendered_ms", rendered);
    Spread(state, "menu_ms", menu);
}

} // namespace

BENCHMARK(BM_ExecToFirstFrameAndMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(7);
BENCHMARK_MAIN();
