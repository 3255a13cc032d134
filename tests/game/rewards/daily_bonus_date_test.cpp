// The daily bonus's stored date value, bit for bit: known moments in three time zones give the
// texts the stored format holds, those texts read back as the same moments, and damaged texts
// read as nothing.
#include "engine/device/clock.h"
#include "game/rewards/daily_bonus_date.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

using namespace engine;
namespace daily_date = game::daily_date;

namespace {

class DailyDateTest : public testing_support::EngineTest {
protected:
    ClockService& clock() { return engine->Service<ClockService>(); }
};

// Local moment, its zone's offset, and the stored text worked out by hand: the UTC ticks since
// 0001-01-01 with bit 63 set, as a signed decimal number.
struct KnownMoment {
    const char* local;
    std::int64_t offsetSeconds;
    const char* stored;
};
const KnownMoment kKnown[] = {
    {"2026-12-24T09:30:00", 0, "-8584035022854775808"},         // UTC
    {"2026-07-01T18:45:30", 2 * 3600, "-8584186825554775808"},  // UTC+2 (central European summer)
    {"2025-01-15T06:05:00", -5 * 3600, "-8584646677854775808"}, // UTC-5 (US eastern winter)
};

TEST_F(DailyDateTest, KnownMomentsGiveTheStoredTextsBitForBit) {
    for (const KnownMoment& k : kKnown) {
        clock().SetFixedOffset(k.offsetSeconds);
        const Ticks local = *Clock::ParseIso(k.local);
        EXPECT_EQ(daily_date::ToText(local), k.stored) << k.local << " at UTC offset " << k.offsetSeconds;
        const std::optional<Ticks> back = daily_date::FromText(k.stored);
        ASSERT_TRUE(back.has_value()) << k.stored;
        EXPECT_EQ(Clock::FormatIso(*back), k.local) << "expected " << k.stored << " to read back as " << k.local;
    }
}

TEST_F(DailyDateTest, AStoredValueReadsAsTheSameMomentInAnotherZone) {
    // Written in UTC+2 at 18:45:30, read on a device in UTC-5: the same instant, 11:45:30 there.
    clock().SetFixedOffset(-5 * 3600);
    EXPECT_EQ(Clock::FormatIso(*daily_date::FromText(kKnown[1].stored)), "2026-07-01T11:45:30");
}

TEST_F(DailyDateTest, TheSystemTimeZoneAppliesItsSummerTime) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no time zone data";
    const char* before = std::getenv("TZ");
    const std::string saved = before ? before : "";
    (void)Clock::LocalNow();
    clock().SetFixedOffset(std::nullopt); // the system's time zone rules, not the headless UTC
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const Ticks summer = *Clock::ParseIso("2026-07-01T18:45:30");
    const Ticks winter = *Clock::ParseIso("2026-12-24T10:30:00");
    const std::string summerText = daily_date::ToText(summer);
    const std::string winterText = daily_date::ToText(winter);
    const auto summerBack = daily_date::FromText(summerText);
    if (before)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(summerText, kKnown[1].stored) << "expected Berlin's summer offset of two hours";
    EXPECT_EQ(winterText, kKnown[0].stored) << "expected Berlin's winter offset of one hour";
    ASSERT_TRUE(summerBack.has_value());
    EXPECT_EQ(*summerBack, summer);
}

TEST_F(DailyDateTest, AMomentBeforeYearOneInUtcWrapsAndReadsBack) {
    clock().SetFixedOffset(3600);
    const Ticks local = 1800 * kTicksPerSecond; // 0001-01-01 00:30 local is 23:30 the day before in UTC
    const std::int64_t value = daily_date::Encode(local);
    EXPECT_EQ(static_cast<std::uint64_t>(value) >> 62, 0b10u) << "expected the local-time marker bits";
    EXPECT_EQ(static_cast<std::uint64_t>(value) & 0x3FFF'FFFF'FFFF'FFFFull,
              (std::uint64_t{1} << 62) - 1800ull * kTicksPerSecond)
        << "expected the negative UTC ticks wrapped by 2^62";
    EXPECT_EQ(daily_date::Decode(value), local);
}

TEST_F(DailyDateTest, DamagedTextsReadAsNothing) {
    for (const char* text :
         {"", "abc", "-8584035022854775808x", " -8584035022854775808", "99999999999999999999", "-1", "0x10"})
        EXPECT_FALSE(daily_date::FromText(text).has_value()) << "expected '" << text << "' to be refused";
    EXPECT_TRUE(daily_date::FromText("639337014000000000").has_value())
        << "expected plain ticks without a marker to read as a local time";
}

} // namespace
