// The device clock: calendar conversions, the texts scripts use to set and move it, and a pinned
// clock that runs on with the frames.
#include "engine/device/clock.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace engine;

namespace {

// Tests the clock on two levels: plain conversions between ticks, calendar fields and text, which
// need no engine, and the running clock service, which this fixture reaches through the engine.
// Ticks count from the start of year 1, ten million to the second. The running clock moves with
// the simulated frames, so the tests step it with Seconds and allow a small tolerance for whole
// frames.
class ClockTest : public testing_support::EngineTest {
protected:
    ClockService& clock() { return engine->Service<ClockService>(); }
};

TEST(ClockCalendar, KnownMomentsHaveTheirTickCounts) {
    struct Case {
        CivilTime civil;
        Ticks ticks;
    };
    // The first and last rows are the two ends of the range. The row for 2000 is a leap day, one
    // tick before midnight: one more tick would make exactly 730179 whole days.
    const Case cases[] = {
        {{1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 1, 0, 0, 0, 0}, kUnixEpochTicks},
        {{2026, 12, 24, 9, 30, 0, 0}, 639'337'014'000'000'000},
        {{2000, 2, 29, 23, 59, 59, 9'999'999}, 630'874'655'999'999'999},
        {{9999, 12, 31, 23, 59, 59, 9'999'999}, kMaxTicks},
    };
    for (const Case& c : cases) {
        const std::optional<Ticks> ticks = Clock::FromCivil(c.civil);
        ASSERT_TRUE(ticks.has_value()) << "expected a valid date for year " << c.civil.year;
        EXPECT_EQ(*ticks, c.ticks) << "year " << c.civil.year;
        const CivilTime back = Clock::ToCivil(c.ticks);
        EXPECT_EQ(back.year, c.civil.year);
        EXPECT_EQ(back.month, c.civil.month);
        EXPECT_EQ(back.day, c.civil.day);
        EXPECT_EQ(back.hour * 3600 + back.minute * 60 + back.second,
                  c.civil.hour * 3600 + c.civil.minute * 60 + c.civil.second);
        EXPECT_EQ(back.fraction, c.civil.fraction);
    }
    // 2026 is no leap year, April has 30 days, and the calendar starts at year 1, so none of these
    // three has a tick count.
    EXPECT_FALSE(Clock::FromCivil({2026, 2, 29, 0, 0, 0, 0})) << "expected no 29 February in 2026";
    EXPECT_FALSE(Clock::FromCivil({2026, 4, 31, 0, 0, 0, 0}));
    EXPECT_FALSE(Clock::FromCivil({0, 1, 1, 0, 0, 0, 0}));
}

TEST(ClockText, IsoMomentsReadAndWriteBack) {
    struct Case {
        const char* text;
        const char* written; // nullptr: not a moment
        std::optional<std::int64_t> offset;
    };
    // Seconds are optional, and a fraction is written back with seven digits, one for each decimal
    // place of a tick. An offset is handed back in seconds and not applied: 18:45:30+02:00 stays
    // 18:45:30 with 7200. No offset gives no value, which differs from the 0 of Z.
    const Case cases[] = {
        {"2026-12-24T09:30:00", "2026-12-24T09:30:00", std::nullopt},
        {"2026-12-24 09:30", "2026-12-24T09:30:00", std::nullopt},
        {"2026-12-24T09:30:05.25", "2026-12-24T09:30:05.2500000", std::nullopt},
        {"2026-07-01T18:45:30+02:00", "2026-07-01T18:45:30", 7200},
        {"2025-01-15T06:05:00-05:00", "2025-01-15T06:05:00", -18000},
        {"2026-12-24T09:30:00Z", "2026-12-24T09:30:00", 0},
        {"2026-12-24", nullptr, std::nullopt},
        {"2026-13-01T00:00", nullptr, std::nullopt},
        {"2026-12-24T24:00", nullptr, std::nullopt},
        {"2026-12-24T09:30:00+2", nullptr, std::nullopt},
        {"2026-12-24T09:30:00 junk", nullptr, std::nullopt},
        {"", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so an offset from an earlier text cannot pass for this one's.
        std::optional<std::int64_t> offset;
        const std::optional<Ticks> moment = Clock::ParseIso(c.text, &offset);
        if (!c.written) {
            EXPECT_FALSE(moment.has_value()) << "expected '" << c.text << "' to be refused";
            continue;
        }
        ASSERT_TRUE(moment.has_value()) << "expected '" << c.text << "' to read";
        EXPECT_EQ(Clock::FormatIso(*moment), c.written) << c.text;
        EXPECT_EQ(offset, c.offset) << c.text;
    }
}

TEST(ClockText, DurationsReadWithTheirSign) {
    struct Case {
        const char* text;
        std::optional<Ticks> ticks;
    };
    const Ticks h = 3600 * kTicksPerSecond;
    // A sign, digits and a unit are all required, and parts add up: +1h30m is 3600 + 1800 = 5400
    // seconds. The last row would need about 8.6e22 ticks, more than 64 bits hold, and must be
    // refused rather than wrap around.
    const Case cases[] = {
        {"+24h", 24 * h},
        {"-1d", -kTicksPerDay},
        {"+1h30m", h + 30 * 60 * kTicksPerSecond},
        {"+90s", 90 * kTicksPerSecond},
        {"+47h59m", 47 * h + 59 * 60 * kTicksPerSecond},
        {"24h", std::nullopt},
        {"+", std::nullopt},
        {"+h", std::nullopt},
        {"+5", std::nullopt},
        {"+5y", std::nullopt},
        {"+99999999999d", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clock::ParseDuration(c.text), c.ticks) << c.text;
}

TEST_F(ClockTest, APinnedClockRunsOnWithTheFramesAndMovesBothWays) {
    clock().SetFixedOffset(3600);
    const Ticks start = *Clock::ParseIso("2026-12-24T09:30:00");
    clock().SetLocalNow(start);
    // An exact comparison works because no frame has run since the clock was set.
    EXPECT_EQ(Clock::LocalNow(), start);
    // The offset is one hour ahead of UTC, so 09:30 local is 08:30 UTC.
    EXPECT_EQ(Clock::UtcNow(), start - 3600 * kTicksPerSecond);
    Seconds(2.f);
    EXPECT_NEAR(static_cast<double>(Clock::LocalNow() - start), 2.0 * kTicksPerSecond, kTicksPerSecond * 0.02)
        << "expected the clock to run on two seconds with the frames";
    clock().Advance(kTicksPerDay);
    // The moves add to the running clock and do not restart it: one day forward and two back leave
    // it a day behind, with the two seconds already run still counted.
    clock().Advance(-2 * kTicksPerDay);
    EXPECT_NEAR(static_cast<double>(Clock::LocalNow() - start), 2.0 * kTicksPerSecond - kTicksPerDay,
                kTicksPerSecond * 0.02)
        << "expected a day forward and two back";
}

TEST_F(ClockTest, WithoutAWindowTheClockStartsAtItsFixedMomentAndFollowsTheFrames) {
    const Ticks before = Clock::LocalNow();
    EXPECT_EQ(Clock::FormatIso(before), "2026-01-01T12:00:00") << "expected the same start on every run";
    EXPECT_EQ(clock().OffsetNow(), 0) << "expected UTC, whatever the machine's time zone";
    Seconds(10.f); // a fraction of a second of real time
    // The frames are stepped much faster than real time, so a clock that followed the machine
    // would show far less than ten seconds.
    const double ran = static_cast<double>(Clock::LocalNow() - before) / kTicksPerSecond;
    EXPECT_NEAR(ran, 10.0, 0.05) << "expected ten seconds of frames to move the clock ten seconds";
}

TEST_F(ClockTest, AFixedOffsetConvertsBetweenLocalAndUtc) {
    clock().SetFixedOffset(-5 * 3600);
    const Ticks local = *Clock::ParseIso("2025-01-15T06:05:00");
    // Going to UTC subtracts the offset, and taking away minus five hours moves 06:05 to 11:05.
    EXPECT_EQ(Clock::FormatIso(Clock::LocalToUtc(local)), "2025-01-15T11:05:00");
    EXPECT_EQ(Clock::UtcToLocal(Clock::LocalToUtc(local)), local);
}

} // namespace
