#pragma once
// A data folder or store of a player who already took the first-run welcome gift, for tests of
// the start-up flow that expect it to reach the menu on its own.
#include <filesystem>

namespace testing_support {

// Stores the welcome gift as claimed in the progress database of `dataDir` (created if needed).
void MarkWelcomeBonusClaimed(const std::filesystem::path& dataDir);
// The same in the store of the running engine.
void MarkWelcomeBonusClaimed();

} // namespace testing_support
