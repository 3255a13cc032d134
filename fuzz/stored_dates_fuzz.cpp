// Stored moments as a damaged disk or an older game may have left them: the input is the text
// under "LastDayTimeA", read through the daily bonus's date reader and, when it reads, written
// back and read again.
#include "fuzz/fuzz_support.h"

#include "game/rewards/daily_bonus_date.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto engine = fuzz::QuietEngine(); // the clock the reader converts local moments with
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto moment = game::daily_date::FromText(text);
    if (!moment) return 0;
    (void)game::daily_date::FromText(game::daily_date::ToText(*moment));
    return 0;
}
