#pragma once
// The binary's reminder mode (`herodrive --show-due-reminders --data-dir DIR`), run by the
// desktop's timer: shows the reminder that is due through the desktop's notification service,
// starts the game with its custom data when the player activates it, and hands the next
// pending reminder to the desktop. Opens no window and runs no game.
#include <filesystem>

namespace engine {

// `gameBinary` is started with `--opened-from-reminder` when the player activates the reminder.
// Returns the process's exit status (0 also when nothing was due).
int RunReminderMode(const std::filesystem::path& dataDir, const std::filesystem::path& gameBinary);

} // namespace engine
