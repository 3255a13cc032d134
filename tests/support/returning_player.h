#pragma once
// A data folder or store of a player who already took the first-run welcome gift (and, for the
// page scripts, today's daily bonus), for tests of the pages that expect them to stay closed.
#include <filesystem>

namespace testing_support {

// Stores the welcome gift as claimed in the progress database of `dataDir` (created if needed).
void MarkWelcomeBonusClaimed(const std::filesystem::path& dataDir);
// The same in the store of the running engine.
void MarkWelcomeBonusClaimed();
// The welcome gift claimed and day 1 of the daily bonus collected at the moment a headless run's
// clock starts, so neither popup covers the pages during a run of less than a day.
void MarkTodaysGiftsTaken(const std::filesystem::path& dataDir);

} // namespace testing_support
