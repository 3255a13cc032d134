#pragma once
// The local-notifications package: reminders scheduled for later, kept in the store's database
// so they hold across runs, and handed to the desktop so they show even when the game is not
// running (see desktop_reminders). A reminder the player activates starts the game with its
// custom data (`--opened-from-reminder TEXT`), which OpenedNotificationData() then returns.
#include "engine/store/reminder_table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A reminder still to come: when (fireAtMs, wall clock in ms since 1970) and what it shows.
using PendingNotification = StoredReminder;

namespace LocalNotifications {
// Prepares the package; with `cancelPending` every pending reminder is removed (from the store
// and from the desktop).
void Initialize(bool cancelPending);
// Schedules a reminder `delaySeconds` from now. Failures are logged, not reported.
void Schedule(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
              const std::string& largeIcon, const std::string& customData);
// The custom data of the reminder that opened the app this run, or empty.
std::string OpenedNotificationData();
// Set once at start-up from the command line (the reminder's activation passes it).
void SetOpenedNotificationData(std::string data);
// The reminders still to come, earliest first (same moment: in the order they were scheduled).
std::vector<PendingNotification> Pending();
// The package's wall clock, milliseconds since 1970. It advances with the engine's frames from
// the moment the package is first used, so scripted runs see the same delays on every run.
std::int64_t NowMs();
// Whether the schedule is handed to the desktop (the window backend turns this on; headless runs
// and tests keep it to the game's own store).
void SetDesktopHandOver(bool enabled);
} // namespace LocalNotifications

} // namespace engine
