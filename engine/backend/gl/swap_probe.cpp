#include "engine/backend/gl/swap_probe.h"

#include "engine/backend/gl/render_surface.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <chrono>

namespace engine {

SwapProbe ProbeSwaps(RenderSurface& surface, int swaps) {
    constexpr int kMaxSwaps = 9;
    swaps = std::clamp(swaps, 3, kMaxSwaps);
    using Clock = std::chrono::steady_clock;
    std::array<double, kMaxSwaps> gaps{};
    int gapCount = 0;
    Clock::time_point last{};
    SwapProbe probe;
    probe.backBufferKept = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (int i = 0; i < swaps; ++i) {
        // Each picture its own shade, so a back buffer showing an older one (a flip) is told apart.
        const int shade = 2 + i * 3;
        glClearColor(static_cast<float>(shade) / 255.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        surface.Present();
        const Clock::time_point now = Clock::now();
        // The first present may go into a free buffer without waiting; gaps count from the second.
        if (i >= 2) gaps[static_cast<std::size_t>(gapCount++)] = std::chrono::duration<double>(now - last).count();
        last = now;
        unsigned char pixel[4] = {};
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        if (std::abs(static_cast<int>(pixel[0]) - shade) > 1) probe.backBufferKept = false;
    }
    std::sort(gaps.begin(), gaps.begin() + gapCount);
    probe.seconds = gaps[static_cast<std::size_t>(gapCount / 2)];
    return probe;
}

} // namespace engine
