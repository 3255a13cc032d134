#include "game/rewards/daily_bonus_date.h"

#include <charconv>

namespace game::daily_date {

namespace {
constexpr std::uint64_t kLocalMark = 0x8000'0000'0000'0000ull; // bit 63: a local time
constexpr std::uint64_t kUtcMark = 0x4000'0000'0000'0000ull;   // bit 62: a UTC time
constexpr std::uint64_t kTickBits = 0x3FFF'FFFF'FFFF'FFFFull;
constexpr std::int64_t kWrap = std::int64_t{1} << 62;
} // namespace

std::int64_t Encode(engine::Ticks local) {
    std::int64_t utc = engine::Clock::LocalToUtc(local);
    if (utc < 0) utc += kWrap; // a moment just after 0001-01-01 local but before it in UTC
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(utc) & kTickBits) | kLocalMark);
}

std::optional<engine::Ticks> Decode(std::int64_t value) {
    const auto bits = static_cast<std::uint64_t>(value);
    std::int64_t ticks = static_cast<std::int64_t>(bits & kTickBits);
    std::int64_t local = 0;
    if (bits & kLocalMark) {
        if (bits & kUtcMark) return std::nullopt;                 // both marks: no value of the format
        if (ticks > kWrap - engine::kTicksPerDay) ticks -= kWrap; // undo the wrap of a moment before year 1 UTC
        local = engine::Clock::UtcToLocal(ticks);
    } else if (bits & kUtcMark) {
        local = engine::Clock::UtcToLocal(ticks); // a UTC time: shown in the device's local time
    } else {
        local = ticks; // no mark: the ticks are taken as they are
    }
    if (local < 0 || local > engine::kMaxTicks) return std::nullopt;
    return local;
}

std::string ToText(engine::Ticks local) { return std::to_string(Encode(local)); }

std::optional<engine::Ticks> FromText(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return Decode(value);
}

} // namespace game::daily_date
