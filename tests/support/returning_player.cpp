#include "tests/support/returning_player.h"

#include "engine/store/prefs.h"

namespace testing_support {

void MarkWelcomeBonusClaimed(const std::filesystem::path& dataDir) {
    std::filesystem::create_directories(dataDir);
    engine::PrefsStore::Open(dataDir)->SetString("welcomeBonus", "true");
}

void MarkWelcomeBonusClaimed() { engine::Prefs::SetString("welcomeBonus", "true"); }

} // namespace testing_support
