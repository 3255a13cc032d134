#pragma once
// The daily bonus's stored date value: a signed 64-bit number whose low 62 bits count 100 ns
// ticks since 0001-01-01 00:00 UTC and whose top two bits (1, 0) mark it as a local time. It is
// stored as decimal text, so it reads as a negative number. Values written by earlier versions
// of the game read back as the same moment.
#include "engine/device/clock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game::daily_date {

// The value for the local moment `local` (ticks), with the device's offset at that moment.
std::int64_t Encode(engine::Ticks local);
// The local moment of a value, or nullopt when the bits hold no valid moment.
std::optional<engine::Ticks> Decode(std::int64_t value);
// Decimal text, as stored under "LastDayTimeA".
std::string ToText(engine::Ticks local);
// Parses the stored text (a whole signed 64-bit decimal number, nothing else) and decodes it.
std::optional<engine::Ticks> FromText(std::string_view text);

} // namespace game::daily_date
