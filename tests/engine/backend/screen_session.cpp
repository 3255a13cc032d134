/*
 * Gives a test a display and lets it check the resulting screenshots. Starting a session rewrites
 * environment variables that SDL and Mesa read, so it has to happen before SDL initialises video
 * and audio. In the Xvfb case it also forks a server and waits on a pipe for its display number.
 * Each change goes through one saved list, which stopping the session replays backwards. The
 * picture half decodes a PNG into packed RGB bytes and answers colour questions from them.
 */
#include "tests/engine/backend/screen_session.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stb/stb_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

// Under LeakSanitizer: the system's GL driver, D-Bus and X libraries keep allocations for the
// life of the process by design. Their frames are only named if the driver stays loaded.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libLLVM\nleak:libdbus-1.so\nleak:libX11.so\nleak:libEGL_mesa.so\n"
           "leak:libGLX_mesa.so\nleak:libglapi.so\nleak:libfontconfig.so\nleak:libSDL2\n";
}

namespace testing_support {

namespace {
// Keeps the software GL driver mapped after SDL lets go of it, so leak reports can name it.
void PinGlDriver() {
    // The static local makes this load once per process, however many sessions start. A null
    // result is ignored, so a machine without this path still runs the tests.
    static void* pinned = dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_NODELETE);
    (void)pinned;
}
} // namespace

const char* DisplayName(DisplayKind kind) { return kind == DisplayKind::Xvfb ? "Xvfb" : "offscreen"; }

ScreenSession::~ScreenSession() { Stop(); }

void ScreenSession::Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The "\1" marker keeps an unset variable apart from one set to an empty string, so each is
    // restored as it was.
    savedEnv_.emplace_back(name, old ? old : "\1");
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

bool ScreenSession::Start(DisplayKind kind, std::string& whyNot) {
    PinGlDriver();
    Set("LIBGL_ALWAYS_SOFTWARE", "1");
    Set("SDL_AUDIODRIVER", "dummy");
    if (kind == DisplayKind::Offscreen) {
        Set("SDL_VIDEODRIVER", "offscreen");
        Set("DISPLAY", nullptr);
        Set("WAYLAND_DISPLAY", nullptr);
        return true;
    }
    // Xvfb picks a free display number and writes it to the pipe once it accepts clients.
    int fds[2];
    if (pipe(fds) != 0) {
        whyNot = "pipe() failed";
        return false;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        whyNot = "fork() failed";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        const int devnull = open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            dup2(devnull, 1);
            dup2(devnull, 2);
        }
        // The write end stays open across exec, so Xvfb can be told its number.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        // Reached only if exec fails; _exit skips the exit handlers and stdio buffers copied from
        // the test process.
        _exit(127);
    }
    // With the parent's copy closed, a server that dies early ends the pipe, and the read below
    // returns 0 instead of waiting.
    close(fds[1]);
    xvfbPid_ = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The ten seconds apply to each byte, not to the whole number.
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        whyNot = "Xvfb did not start (is the xvfb package installed?)";
        // Also reaps the child and puts back the variables already set above.
        Stop();
        return false;
    }
    const std::string display = ":" + number;
    Set("DISPLAY", display.c_str());
    Set("SDL_VIDEODRIVER", "x11");
    Set("WAYLAND_DISPLAY", nullptr);
    return true;
}

void ScreenSession::Stop() {
    if (xvfbPid_ > 0) {
        kill(xvfbPid_, SIGTERM);
        int status = 0;
        waitpid(xvfbPid_, &status, 0);
        xvfbPid_ = -1;
    }
    // Newest first, so a name set twice ends with its oldest value.
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        if (it->second == "\1")
            unsetenv(it->first.c_str());
        else
            setenv(it->first.c_str(), it->second.c_str(), 1);
    }
    savedEnv_.clear();
}

bool Picture::Load(const std::filesystem::path& png) {
    int channels = 0;
    // The final 3 forces three channels whatever the PNG holds, which the size computed below
    // relies on.
    unsigned char* data = stbi_load(png.string().c_str(), &width, &height, &channels, 3);
    if (!data) return false;
    rgb.assign(data, data + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    stbi_image_free(data);
    return true;
}

engine::Vector3 Picture::At(int x, int y) const {
    // Needs a loaded picture: with zero width or height the clamp bounds would cross.
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(y, 0, height - 1);
    // In a picture 1280 wide, (2, 1) gives (1280 + 2) * 3 = 3846.
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
    return {rgb[i] / 255.f, rgb[i + 1] / 255.f, rgb[i + 2] / 255.f};
}

engine::Vector3 Picture::Mean(int x, int y, int r) const {
    engine::Vector3 sum(0.f);
    int n = 0;
    for (int yy = std::max(0, y - r); yy <= std::min(height - 1, y + r); ++yy)
        for (int xx = std::max(0, x - r); xx <= std::min(width - 1, x + r); ++xx) {
            sum += At(xx, yy);
            ++n;
        }
    // A square wholly outside the picture yields black; at corner (0, 0) with r = 3, 16 pixels are
    // averaged.
    return n ? sum / static_cast<float>(n) : sum;
}

int Picture::CountDiffering(int x0, int y0, int x1, int y1, engine::Vector3 colour, float tolerance) const {
    int n = 0;
    // x1 and y1 are exclusive, so 440 to 840 covers 400 columns.
    for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(width, x1); ++x) {
            const engine::Vector3 d = glm::abs(At(x, y) - colour);
            if (std::max({d.x, d.y, d.z}) > tolerance) ++n;
        }
    return n;
}

} // namespace testing_support
