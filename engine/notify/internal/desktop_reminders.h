#pragma once
// Hands reminders to the desktop so they show while the game is not running: the earliest
// pending reminder becomes a transient timer of the user's service manager (systemd-run --user)
// that runs the binary's reminder mode (`--show-due-reminders`), which shows it through the
// freedesktop notification service and hands over the next one. Only one timer is out at a
// time; its unit name is kept in the reminder table so cancelling can stop it in a later run.
// Where no user service manager exists nothing is handed over and the game runs the same.
#include "engine/notify/local_notifications.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class ReminderTable;

struct DesktopTarget {
    std::filesystem::path binary;  // the game's executable, run by the timer
    std::filesystem::path dataDir; // its data folder, passed along
};

namespace DesktopReminders {
// Whether a user service manager with transient timers is reachable here.
bool TimersAvailable();
// The timer's unit name for a reminder at `fireAtMs` of the game in `dataDir`.
std::string UnitName(const std::filesystem::path& dataDir, std::int64_t fireAtMs);
// The command lines that start and stop a timer (run without a shell).
std::vector<std::string> StartCommand(const std::string& unit, std::int64_t delayMs, const DesktopTarget& target);
std::vector<std::string> StopCommand(const std::string& unit);
// Makes the desktop hold a timer for the earliest of `pending` (or none): stops the one handed
// over before when it is for another moment, starts the new one. Started processes go to
// `children` for reaping.
void HandOver(ReminderTable& table, const std::vector<PendingNotification>& pending, std::int64_t nowMs,
              const DesktopTarget& target, std::vector<int>& children);
// Shows `reminder` now through the desktop's notification service and waits until the player
// activates or dismisses it (reminder mode only). Returns true when it was activated.
bool ShowAndWait(const PendingNotification& reminder, const std::string& appName);
// The file of a named icon among the game's assets ("largeicon" → assets/icons/largeicon.png),
// or empty when there is none.
std::string IconPath(const std::string& name);
} // namespace DesktopReminders

} // namespace engine
