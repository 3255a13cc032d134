// The window loop's pacing decisions, driven by a made-up clock: the rate chosen from the display,
// the grid frames start on, uncapped runs, and what happens after a slow frame.
#include "engine/device/frame_pacer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

namespace {

using engine::FramePacer;
using Clock = FramePacer::Clock;

Clock::time_point At(double ms) {
    return Clock::time_point(
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms)));
}
double Ms(Clock::time_point t) { return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count(); }

TEST(FramePacerRate, FollowsTheDisplayOnlyWhenPresentingWaitsForIt) {
    struct Case {
        const char* what;
        double displayHz, swapSeconds, rate;
    };
    const Case cases[] = {
        {"60 Hz display, swaps wait", 60.0, 1.0 / 60.0, 60.0},
        {"144 Hz display, swaps wait", 144.0, 1.0 / 144.0, 144.0},
        {"75 Hz display, swaps a little early", 75.0, 0.8 / 75.0, 75.0},
        {"144 Hz display, swaps return at once (no vsync)", 144.0, 0.0015, 60.0},
        {"rate unknown", 0.0, 1.0 / 60.0, 60.0},
        {"rate misreported low", 5.0, 0.2, 60.0},
        {"rate misreported high", 5000.0, 0.0002, 60.0},
        {"swap time not a number", 120.0, std::nan(""), 60.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(FramePacer::ChooseRate(c.displayHz, c.swapSeconds), c.rate) << c.what;
}

TEST(FramePacerRate, ABadRateFallsBackToSixty) {
    for (double bad : {0.0, -30.0, std::nan("")})
        EXPECT_DOUBLE_EQ(FramePacer(bad, false).rate(), FramePacer::kFallbackRate) << bad;
}

TEST(FramePacer, StartsFramesOnAGridAtItsRate) {
    FramePacer pacer(50.0, false); // 20 ms a frame
    EXPECT_DOUBLE_EQ(Ms(pacer.NextStart(At(1000.0))), 1000.0) << "the first frame goes at once";
    // Quick frames wait for the grid, wherever within the period they end.
    for (double ended : {1003.0, 1021.0, 1059.9}) {
        const double start = Ms(pacer.NextStart(At(ended)));
        EXPECT_GT(start, ended);
        EXPECT_NEAR(start, 1000.0 + 20.0 * std::ceil((ended - 1000.0) / 20.0 + 1e-9), 1e-3) << ended;
    }
}

TEST(FramePacer, ASlowFrameMovesTheGridInsteadOfABurst) {
    FramePacer pacer(60.0, false);
    pacer.NextStart(At(0.0));
    pacer.NextStart(At(5.0)); // frame 2 at 16.7 ms
    // Frame 2 took 250 ms: frame 3 starts at once, and every later one a full period after the last.
    double last = Ms(pacer.NextStart(At(266.0)));
    EXPECT_DOUBLE_EQ(last, 266.0);
    for (double ended : {270.0, 288.0, 301.0}) {
        const double start = Ms(pacer.NextStart(At(ended)));
        EXPECT_NEAR(start - last, 1000.0 / 60.0, 1e-3) << "frame ending at " << ended;
        last = start;
    }
}

TEST(FramePacer, AFrameLessThanAPeriodLateKeepsTheGrid) {
    FramePacer pacer(50.0, false);
    pacer.NextStart(At(0.0));
    EXPECT_DOUBLE_EQ(Ms(pacer.NextStart(At(30.0))), 20.0) << "late by 10 ms: starts at once, on the grid";
    EXPECT_DOUBLE_EQ(Ms(pacer.NextStart(At(31.0))), 40.0);
}

TEST(FramePacer, UncappedNeverWaits) {
    FramePacer pacer(60.0, true);
    EXPECT_TRUE(pacer.uncapped());
    for (double now : {0.0, 0.5, 0.6, 100.0})
        EXPECT_DOUBLE_EQ(Ms(pacer.NextStart(At(now))), now);
}

} // namespace
