/*
 * Applies the vsync setting, measures how the window presents, and hands the findings to the
 * caller and the renderer.
 */
#include "engine/backend/display_pacing.h"

#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/gl/swap_probe.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/engine.h"

namespace engine {

DisplayPacing MeasureDisplayPacing(Engine& engine, bool vsync) {
    DisplayPacing pacing;
    SdlWindow* window = engine.FindService<SdlWindow>();
    if (!window) return pacing;
    // Must come before the probe, so the timed swaps run under the requested setting.
    window->SetVSync(vsync);
    pacing.refreshHz = window->RefreshRate();
    const SwapProbe probe = ProbeSwaps(*window);
    pacing.swapSeconds = probe.seconds;
    pacing.backBufferKept = probe.backBufferKept;
    if (auto* renderer = engine.FindService<GlRenderer>()) renderer->SetBackBufferKept(probe.backBufferKept);
    return pacing;
}

} // namespace engine
