#pragma once
// Clock: the device's wall clock, the one place the game reads the date and time of day.
// Moments are ticks of 100 ns since 0001-01-01 00:00 (the count the bonus keys store); local
// time is UTC plus the device's offset. Tests and scripts may pin the clock to a moment, move
// it, or fix the offset: from then on it runs on with the engine's frame time. Without a window
// it always runs with the frames, from kHeadlessClockStart in UTC (offset 0), so that a scripted
// run reads the same times on every run and on every machine.
#include "engine/core/internal/subsystem.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last moment a date can hold.
inline constexpr Ticks kMaxTicks = 3'155'378'975'999'999'999;
// 1970-01-01 00:00, where the system clock counts from.
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;
// 2026-01-01 12:00 UTC: where the clock of a run without a window starts.
inline constexpr Ticks kHeadlessClockStart = 639'028'656'000'000'000;

// A calendar moment split into its parts (proleptic Gregorian calendar).
struct CivilTime {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    int fraction = 0; // ticks within the second, 0 … 9 999 999
};

// The clock's state, one per engine: Engine::Current().Service<ClockService>().
class ClockService : public Subsystem {
public:
    // The local time now.
    Ticks LocalNow();
    // The UTC time now.
    Ticks UtcNow();
    // The device's offset from UTC, in seconds, that applies at the UTC moment `utc`.
    std::int64_t OffsetAtUtc(Ticks utc) const;
    // The offset in force now.
    std::int64_t OffsetNow() { return OffsetAtUtc(UtcNow()); }

    // Pins the local time now to `local`; the clock runs on from there with frame time.
    void SetLocalNow(Ticks local);
    // Moves the clock by `delta` (negative sets it back).
    void Advance(Ticks delta);
    // Fixes the offset from UTC (a time zone without daylight saving); nullopt returns to the
    // system's time zone.
    void SetFixedOffset(std::optional<std::int64_t> seconds) { fixedOffset_ = seconds; }
    // Back to the system clock and time zone.
    void Reset();

private:
    Ticks SystemUtcNow() const;
    Ticks RunningTicks() const; // frame time since the clock was pinned, in ticks

    std::optional<Ticks> pinnedUtc_; // UTC at the moment of pinning
    double pinnedAtSeconds_ = 0.0;   // the engine's unscaled time at that moment
    Ticks shift_ = 0;                // added to the system clock when not pinned
    std::optional<std::int64_t> fixedOffset_;
    bool started_ = false; // the first reading has decided where a headless clock starts
};

namespace Clock {
// The local wall clock now, in ticks.
Ticks LocalNow();
// UTC now, in ticks.
Ticks UtcNow();
// Local ticks to UTC ticks, with the offset that applies at that local moment.
Ticks LocalToUtc(Ticks local);
// UTC ticks to local ticks, with the offset that applies at that UTC moment.
Ticks UtcToLocal(Ticks utc);

// Calendar parts of a moment and back; FromCivil returns nullopt for a date that does not exist.
CivilTime ToCivil(Ticks ticks);
std::optional<Ticks> FromCivil(const CivilTime& civil);
// "2026-12-24T09:30:00", with ".fffffff" when the moment is not a whole second.
std::string FormatIso(Ticks ticks);
// Reads "YYYY-MM-DDTHH:MM[:SS[.fraction]]" (a space may stand for the T), optionally followed by
// "Z" or "+HH:MM"/"-HH:MM", which then comes back in `offsetSeconds`.
std::optional<Ticks> ParseIso(std::string_view text, std::optional<std::int64_t>* offsetSeconds = nullptr);
// Reads a signed duration such as "+24h", "-1d", "+1h30m", "+90s" (units d, h, m, s; the sign
// first, then at least one number with its unit).
std::optional<Ticks> ParseDuration(std::string_view text);
} // namespace Clock

} // namespace engine
