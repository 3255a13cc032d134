#include "engine/backend/sdl/display_warmup.h"

#include "engine/backend/sdl/sdl_backend.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <utility>

namespace engine {

namespace {

constexpr const char* kComposeVariable = "XCOMPOSEFILE";
bool composeSet = false;    // the empty table is ours to take back
bool eventsStarted = false; // SDL's event queue is ours to let go of
// The loading worker, joined by EndDisplayWarmUp. Never destroyed: a run that ends without the
// join (it cannot reach the window) leaves it as a detached thread would be.
std::thread* worker = nullptr;
// The title being composed, until the window takes it.
std::future<ComposedFirstPicture>& Composing() {
    static std::future<ComposedFirstPicture> composing;
    return composing;
}

// Where Mesa keeps its drivers. Every driver there is one and the same file under many names, so
// loading one of them loads whichever the display later picks.
std::string MesaDriver() {
    std::string folders = "/usr/lib/x86_64-linux-gnu/dri:/usr/lib64/dri:/usr/lib/dri";
    if (const char* own = std::getenv("LIBGL_DRIVERS_PATH"); own && *own) folders = std::string(own) + ":" + folders;
    for (std::size_t start = 0; start <= folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::filesystem::path file = std::filesystem::path(folders.substr(start, end - start)) / "swrast_dri.so";
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) return file.string();
        start = end + 1;
    }
    return {};
}

} // namespace

void WarmUpDisplay(int width, int height) {
    if (!composeSet && !std::getenv(kComposeVariable)) composeSet = setenv(kComposeVariable, "/dev/null", 0) == 0;
    if (!DisplayAvailable()) return; // no window to warm up for: the run ends with its reason
    if (!Composing().valid())
        if (std::function<FirstPicture()> painter = TakeFirstPicture())
            Composing() = std::async(std::launch::async, [painter = std::move(painter), width, height] {
                return ComposeFirstPicture(painter(), width, height);
            });
    if (!eventsStarted) eventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    static bool loading = false;
    if (loading) return;
    loading = true;
    // The handles stay open for the whole run: the window's own loads of the same libraries then
    // find them in place. Binding now does the symbol work here rather than on first use.
    worker = new std::thread([driver = MesaDriver()] {
        for (const char* library : {"libGL.so.1", "libGLX_mesa.so.0"})
            (void)dlopen(library, RTLD_NOW | RTLD_LOCAL);
        if (!driver.empty()) (void)dlopen(driver.c_str(), RTLD_NOW | RTLD_LOCAL);
    });
}

std::optional<ComposedFirstPicture> TakeComposedFirstPicture() {
    std::future<ComposedFirstPicture> composing = std::move(Composing());
    if (!composing.valid()) return std::nullopt;
    return composing.get();
}

void EndDisplayWarmUp() {
    if (worker && worker->joinable()) worker->join();
    (void)TakeComposedFirstPicture(); // a window that never opened leaves its picture here
    if (eventsStarted) {
        eventsStarted = false;
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    if (!composeSet) return;
    composeSet = false;
    unsetenv(kComposeVariable);
}

} // namespace engine
