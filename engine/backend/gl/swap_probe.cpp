#include "engine/backend/gl/swap_probe.h"

#include "engine/backend/gl/render_surface.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace engine {

double MeasureSwapSeconds(RenderSurface& surface, int swaps) {
    constexpr int kMaxSwaps = 9;
    swaps = std::clamp(swaps, 3, kMaxSwaps);
    using Clock = std::chrono::steady_clock;
    std::array<double, kMaxSwaps> gaps{};
    int gapCount = 0;
    Clock::time_point last{};
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    for (int i = 0; i < swaps; ++i) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        surface.Present();
        const Clock::time_point now = Clock::now();
        // The first present may go into a free buffer without waiting; gaps count from the second.
        if (i >= 2) gaps[static_cast<std::size_t>(gapCount++)] = std::chrono::duration<double>(now - last).count();
        last = now;
    }
    std::sort(gaps.begin(), gaps.begin() + gapCount);
    return gaps[static_cast<std::size_t>(gapCount / 2)];
}

} // namespace engine
