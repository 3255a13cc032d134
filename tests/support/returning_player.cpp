#include "tests/support/returning_player.h"

#include "engine/device/clock.h"
#include "engine/store/prefs.h"

#include <cstdint>
#include <string>

namespace testing_support {

void MarkWelcomeBonusClaimed(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::PrefsStore::Open(dataDir)->SetString("welcomeBonus", "true");
}

void MarkWelcomeBonusClaimed() { engine::Prefs::SetString("welcomeBonus", "true"); }

void MarkTodaysGiftsTaken(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    auto store = engine::PrefsStore::Open(dataDir);
    store->SetString("welcomeBonus", "true");
    // The daily bonus's moment, where a headless run's clock starts: UTC ticks since 0001-01-01
    // with the local-time mark in bit 63.
    const auto ticks = static_cast<std::uint64_t>(engine::kHeadlessClockStart);
    const auto value = static_cast<std::int64_t>(ticks | 0x8000'0000'0000'0000ull);
    store->SetString("LastDayTimeA", std::to_string(value));
    store->SetString("BonusTakenB", "true");
    store->SetInt("PreviousBonusCC", 1);
}

} // namespace testing_support
