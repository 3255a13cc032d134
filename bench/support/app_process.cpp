/*
 * Runs the real program as a child process of a benchmark. The display variables set here reach
 * the child because execv passes on the current environment, so UseSoftwareDisplay has to be
 * called before StartApp. StartApp leaves the caller with the child's pid to wait for and the
 * pipe's read end to close.
 */
#include "bench/support/app_process.h"

#include "engine/store/prefs.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace bench_support {

std::filesystem::path AppBinary() {
    char self[4096] = {};
    // readlink adds no terminator and reports failure as -1, so the length is taken from n, and a
    // failure gives an empty path.
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    return std::filesystem::path(std::string(self, n > 0 ? static_cast<std::size_t>(n) : 0))
               .parent_path()
               .parent_path() /
           "app" / "herodrive";
}

void UseSoftwareDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!(display && *display)) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

std::filesystem::path ReturningPlayerDir(const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("herodrive-" + name + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto store = engine::PrefsStore::Open(dir);
    store->SetString("useragreement", "true");
    store->SetString("welcomeBonus", "true");
    return dir;
}

pid_t StartApp(const std::filesystem::path& app, const std::vector<std::string>& args, int& readEnd) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 2);
        dup2(out[1], 1);
        close(out[0]);
        std::vector<std::string> all = {app.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffered output copied
        // from the parent.
        _exit(127);
    }
    // While the parent kept this write end open, its reads would never reach end of file.
    close(out[1]);
    if (pid < 0) {
        close(out[0]);
        return -1;
    }
    readEnd = out[0];
    return pid;
}

void Spread(benchmark::State& state, const std::string& prefix, std::vector<double> values) {
    if (values.empty()) return;
    std::sort(values.begin(), values.end());
    state.counters[prefix + "_min"] = values.front();
    // An even count takes the upper middle value: of 4 values, index 2.
    state.counters[prefix + "_median"] = values[values.size() / 2];
    state.counters[prefix + "_max"] = values.back();
}

} // namespace bench_support
