#pragma once
// FramePacer: when the window's next frame starts. Frames follow a steady grid at the display's
// rate (60 a second when that rate cannot be read or the swap does not wait for it), so pages cost
// no more than the screen can show; a slow frame moves the grid instead of being caught up in a burst.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kFallbackRate = 60.0;
    // Refresh rates outside this range are taken for a misreport.
    static constexpr double kMinRate = 24.0, kMaxRate = 500.0;

    // The frame rate for a display that reports `displayHz` (0 when unknown) and whose back-to-back
    // swaps returned `swapSeconds` apart: the display's own rate when swaps wait for it, else 60.
    static double ChooseRate(double displayHz, double swapSeconds);
    // Paces at `rate` frames a second (the fallback when not positive), or not at all when `uncapped`.
    FramePacer(double rate, bool uncapped);

    // Called once a frame before it starts, with the time now: the moment it should start (now or
    // earlier when it may start at once). The first frame starts at once; a frame that starts more
    // than a period late restarts the grid at `now`.
    Clock::time_point NextStart(Clock::time_point now);
    double rate() const { return rate_; }
    bool uncapped() const { return uncapped_; }

private:
    double rate_;
    bool uncapped_;
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

} // namespace engine
