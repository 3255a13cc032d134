/*
 * Tells the time in ticks of 100 ns counted from 0001-01-01, and turns ticks into calendar fields
 * and ISO text and back. ClockService runs in one of two ways: it follows the system clock plus a
 * shift, or it is pinned to a moment and advances with the engine's unscaled frame time. UtcNow
 * makes that choice on its first call, so the methods that change the time call it first. Local
 * time is always UTC plus the offset in force at that moment.
 */
#include "engine/device/clock.h"

#include "engine/core/engine.h"

#include <time.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {

namespace {

// Days from 1970-01-01 to a civil date and back (proleptic Gregorian), counted in 400-year eras
// whose length in days is fixed, so no table of years is needed.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is taken to start in March, so January and February belong to the year before and
    // the leap day comes last.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first: year -1 must fall in
    // era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Days since 1 March: for 1 May the month term is (153 * 2 + 2) / 5 = 61, the length of March
    // and April.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 is day 135080 of era 4: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. On the last day of an era, 146096 - 100 + 4
    // - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Month 0 is March, so 10 becomes January, and the next line moves January and February into
    // the following year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `m` must lie in 1 to 12; FromCivil tests the month before it gets here.
int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

ClockService& Service() { return Engine::Current().Service<ClockService>(); }

// Reads exactly `digits` decimal digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, int digits, int& out) {
    if (pos + static_cast<std::size_t>(digits) > text.size()) return false;
    int v = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    // `pos` and `out` change only once all digits have been read.
    pos += static_cast<std::size_t>(digits);
    out = v;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

} // namespace

Ticks ClockService::SystemUtcNow() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

// Frame time since the clock was pinned. Without an engine it is 0, so a pinned clock stands
// still.
Ticks ClockService::RunningTicks() const {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return 0;
    const double seconds = engine->time().unscaledTime - pinnedAtSeconds_;
    return static_cast<Ticks>(std::llround(seconds * static_cast<double>(kTicksPerSecond)));
}

Ticks ClockService::UtcNow() {
    // Without a window frames run faster than real time, and a script must read the same times on
    // every run: the clock starts at a fixed moment in UTC and follows the frames.
    if (!started_) {
        started_ = true;
        Engine* engine = Engine::CurrentOrNull();
        if (engine && engine->options().backend == BackendKind::headless && !pinnedUtc_) {
            pinnedUtc_ = kHeadlessClockStart + shift_;
            shift_ = 0;
            pinnedAtSeconds_ = engine->time().unscaledTime;
            // Local time then equals UTC on every machine, unless an offset was fixed before.
            if (!fixedOffset_) fixedOffset_ = 0;
        }
    }
    if (pinnedUtc_) return *pinnedUtc_ + RunningTicks();
    return SystemUtcNow() + shift_;
}

Ticks ClockService::LocalNow() {
    const Ticks utc = UtcNow();
    return utc + OffsetAtUtc(utc) * kTicksPerSecond;
}

std::int64_t ClockService::OffsetAtUtc(Ticks utc) const {
    if (fixedOffset_) return *fixedOffset_;
    // The system's time zone rules, as the C library knows them (TZ and /etc/localtime).
    const time_t seconds = static_cast<time_t>((utc - kUnixEpochTicks) / kTicksPerSecond);
    tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    // Seconds east of UTC, with daylight saving as it holds at that moment, so one zone can give
    // different values over the year.
    return local.tm_gmtoff;
}

void ClockService::SetLocalNow(Ticks local) {
    (void)UtcNow(); // a headless clock takes its time zone first
    // The offset at the new moment: first guess with the offset of the moment read as UTC.
    Ticks utc = local - OffsetAtUtc(local) * kTicksPerSecond;
    utc = local - OffsetAtUtc(utc) * kTicksPerSecond;
    // From here on UtcNow counts frame time from this moment and no longer follows the system
    // clock.
    pinnedUtc_ = utc;
    if (Engine* engine = Engine::CurrentOrNull()) pinnedAtSeconds_ = engine->time().unscaledTime;
}

// A pinned clock has its moment moved; otherwise the shift on top of the system clock grows. A
// negative delta goes back.
void ClockService::Advance(Ticks delta) {
    (void)UtcNow(); // a headless clock starts at its fixed moment first
    if (pinnedUtc_)
        *pinnedUtc_ += delta;
    else
        shift_ += delta;
}

void ClockService::Reset() {
    pinnedUtc_.reset();
    shift_ = 0;
    fixedOffset_.reset();
}

namespace Clock {

Ticks LocalNow() { return Service().LocalNow(); }
Ticks UtcNow() { return Service().UtcNow(); }

// The offset depends on the UTC time being sought, so it is looked up twice. Where a zone goes
// from +1 h to +2 h at 01:00 UTC, local 01:30 is first read with +2 h, giving 23:30 the day
// before; there +1 h holds, so the result is 00:30 UTC.
Ticks LocalToUtc(Ticks local) {
    ClockService& clock = Service();
    const Ticks guess = local - clock.OffsetAtUtc(local) * kTicksPerSecond;
    return local - clock.OffsetAtUtc(guess) * kTicksPerSecond;
}

Ticks UtcToLocal(Ticks utc) { return utc + Service().OffsetAtUtc(utc) * kTicksPerSecond; }

CivilTime ToCivil(Ticks ticks) {
    CivilTime c;
    Ticks days = ticks / kTicksPerDay;
    Ticks rest = ticks % kTicksPerDay;
    // Rounds down for ticks below zero: tick -1 becomes day -1 with the last tick of that day as
    // the rest.
    if (rest < 0) {
        rest += kTicksPerDay;
        --days;
    }
    CivilFromDays(days + DaysFromCivil(1, 1, 1), c.year, c.month, c.day);
    const Ticks seconds = rest / kTicksPerSecond;
    c.hour = static_cast<int>(seconds / 3600);
    c.minute = static_cast<int>(seconds / 60 % 60);
    c.second = static_cast<int>(seconds % 60);
    c.fraction = static_cast<int>(rest % kTicksPerSecond);
    return c;
}

// Fields out of range are refused, not carried over: 2023-02-29 and a second of 60 both give
// nullopt.
std::optional<Ticks> FromCivil(const CivilTime& c) {
    if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1 ||
        c.day > DaysInMonth(c.year, c.month) || c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 ||
        c.second < 0 || c.second > 59 || c.fraction < 0 || c.fraction >= kTicksPerSecond)
        return std::nullopt;
    const std::int64_t days =
        DaysFromCivil(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day)) - DaysFromCivil(1, 1, 1);
    return days * kTicksPerDay + ((c.hour * 60 + c.minute) * 60 + c.second) * kTicksPerSecond + c.fraction;
}

std::string FormatIso(Ticks ticks) {
    const CivilTime c = ToCivil(ticks);
    char buffer[48];
    // A fraction is written with all seven digits, so half a second reads .5000000 and ParseIso
    // gets the same ticks back.
    if (c.fraction == 0)
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                      c.second);
    else
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%07d", c.year, c.month, c.day, c.hour,
                      c.minute, c.second, c.fraction);
    return buffer;
}

// The result is the time as written; an offset is reported but not applied.
// `2024-01-01T12:00+02:00` returns 12:00 and sets the offset to 7200. Text without an offset
// reports nullopt, which keeps it apart from 'Z', reported as 0.
std::optional<Ticks> ParseIso(std::string_view text, std::optional<std::int64_t>* offsetSeconds) {
    CivilTime c;
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, c.year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.month) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, c.day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!ReadDigits(text, pos, 2, c.hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, c.minute))
        return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, c.second)) return std::nullopt;
        if (pos < text.size() && text[pos] == '.') {
            ++pos;
            int digits = 0, value = 0;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
                // Digits after the seventh are dropped, as they are finer than a tick.
                if (digits < 7) value = value * 10 + (text[pos] - '0');
                ++digits;
                ++pos;
            }
            if (digits == 0) return std::nullopt;
            // Shorter fractions are filled up to ticks: .5 becomes 5000000.
            for (int d = digits; d < 7; ++d)
                value *= 10;
            c.fraction = value;
        }
    }
    std::optional<std::int64_t> offset;
    if (pos < text.size()) {
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            offset = 0;
            ++pos;
        } else if (text[pos] == '+' || text[pos] == '-') {
            const int sign = text[pos] == '-' ? -1 : 1;
            ++pos;
            int h = 0, m = 0;
            if (!ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, m) || h > 18 ||
                m > 59)
                return std::nullopt;
            offset = sign * (h * 3600 + m * 60);
        }
        // Anything left over makes the whole text invalid, including text after a 'Z'.
        if (pos != text.size()) return std::nullopt;
    }
    if (offsetSeconds) *offsetSeconds = offset;
    return FromCivil(c);
}

// Adds up number and unit pairs behind a required sign: `+1d2h` is 26 hours. Units may come in any
// order and repeat.
std::optional<Ticks> ParseDuration(std::string_view text) {
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    const Ticks sign = text[0] == '-' ? -1 : 1;
    Ticks total = 0;
    std::size_t pos = 1;
    while (pos < text.size()) {
        std::int64_t number = 0;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            number = number * 10 + (text[pos] - '0');
            if (number > 100'000'000) return std::nullopt; // far beyond any date a clock can hold
            ++pos;
        }
        // A unit without a number and a number without a unit are both refused.
        if (pos == start || pos >= text.size()) return std::nullopt;
        Ticks unit = 0;
        switch (text[pos]) {
        case 'd':
            unit = kTicksPerDay;
            break;
        case 'h':
            unit = 3600 * kTicksPerSecond;
            break;
        case 'm':
            unit = 60 * kTicksPerSecond;
            break;
        case 's':
            unit = kTicksPerSecond;
            break;
        default:
            return std::nullopt;
        }
        ++pos;
        total += number * unit;
        if (total > kMaxTicks) return std::nullopt;
    }
    return sign * total;
}

} // namespace Clock

} // namespace engine
