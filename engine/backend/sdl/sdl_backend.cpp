#include "engine/backend/sdl/sdl_backend.h"

#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/backend/sdl/sdl_text_rasterizer.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

namespace engine {

namespace {
bool Named(const char* variable) {
    const char* v = std::getenv(variable);
    return v && *v;
}
} // namespace

bool DisplayAvailable() {
    if (Named("DISPLAY") || Named("WAYLAND_DISPLAY")) return true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::string_view(driver) == "offscreen";
}

bool InstallSdlBackend(Engine& engine, std::string& whyNot) {
    if (!DisplayAvailable()) {
        whyNot = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are unset); run it under "
                 "xvfb-run, or with --headless";
        return false;
    }
    const EngineOptions& o = engine.options();
    // Everything starts before anything is installed, so a failed start leaves the engine as it was.
    // The window goes in first: services go in reverse order, so the renderer's GL objects are
    // deleted while the window's context still exists.
    auto window = SdlWindow::Create(o.windowWidth, o.windowHeight, whyNot);
    if (!window) return false;
    auto fonts = std::make_unique<SdlTextRasterizer>();
    if (!fonts->Init(whyNot)) {
        whyNot = "the renderer did not start: " + whyNot;
        return false;
    }
    auto renderer = GlRenderer::Create(*window, *fonts, whyNot);
    if (!renderer) return false;
    SdlWindow& w = engine.InstallService<SdlWindow>(std::move(window));
    engine.InstallService<SdlTextRasterizer>(std::move(fonts));
    engine.InstallService<GlRenderer>(std::move(renderer));
    engine.InstallService<SdlInput>(std::make_unique<SdlInput>(w));
    engine.InstallService<SdlAudio>(std::make_unique<SdlAudio>());
    // A desktop session: links go to its browser, copies to its clipboard.
    DeviceService& device = engine.Service<DeviceService>();
    device.launchExternal = true;
    device.clipboardWriter = [](std::string_view text) { SDL_SetClipboardText(std::string(text).c_str()); };
    return true;
}

} // namespace engine
