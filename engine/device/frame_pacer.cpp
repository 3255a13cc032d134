#include "engine/device/frame_pacer.h"

#include <cmath>

namespace engine {

double FramePacer::ChooseRate(double displayHz, double swapSeconds) {
    if (!std::isfinite(displayHz) || displayHz < kMinRate || displayHz > kMaxRate) return kFallbackRate;
    // A swap that waits for the refresh cannot return much sooner than one refresh after the last;
    // one that returns at once (no vsync, e.g. under Xvfb) leaves the pace to us.
    const bool vsyncHolds = std::isfinite(swapSeconds) && swapSeconds >= 0.75 / displayHz;
    return vsyncHolds ? displayHz : kFallbackRate;
}

FramePacer::FramePacer(double rate, bool uncapped)
    : rate_(rate > 0.0 && std::isfinite(rate) ? rate : kFallbackRate), uncapped_(uncapped),
      period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))) {}

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now) {
    if (uncapped_) return now;
    if (!started_) {
        started_ = true;
        next_ = now;
        return now;
    }
    next_ += period_;
    if (now - next_ > period_) next_ = now; // fell behind: pace on from here, no burst to catch up
    return next_;
}

} // namespace engine
