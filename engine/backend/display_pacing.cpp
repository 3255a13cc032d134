#include "engine/backend/display_pacing.h"

#include "engine/backend/gl/swap_probe.h"
#include "engine/backend/sdl/sdl_window.h"
#include "engine/core/engine.h"

namespace engine {

DisplayPacing MeasureDisplayPacing(Engine& engine, bool vsync) {
    DisplayPacing pacing;
    SdlWindow* window = engine.FindService<SdlWindow>();
    if (!window) return pacing;
    window->SetVSync(vsync);
    pacing.refreshHz = window->RefreshRate();
    pacing.swapSeconds = MeasureSwapSeconds(*window);
    return pacing;
}

} // namespace engine
