/*
 * Turns the backend kind from the engine's options into one installer call, and finds the renderer
 * by service lookup, so callers of either function handle no GL or SDL types.
 */
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/sdl_backend.h"
#include "engine/core/engine.h"

namespace engine {

bool InstallBackend(Engine& engine, std::string& whyNot) {
    switch (engine.options().backend) {
    case BackendKind::headless:
        return InstallHeadlessBackend(engine);
    case BackendKind::sdl:
        return InstallSdlBackend(engine, whyNot);
    }
    whyNot = "unknown backend";
    return false;
}

bool SaveScreenshot(Engine& engine, const std::filesystem::path& png) {
    // Null when no GL renderer is installed, which makes the result false.
    auto* renderer = engine.FindService<GlRenderer>();
    return renderer && renderer->SaveScreenshot(png);
}

} // namespace engine
