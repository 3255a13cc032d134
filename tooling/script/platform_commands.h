#pragma once
// The script commands of the platform services, part of every script run:
//   network on|off   the network switch (off: no reachability, every request fails)
//   focus lost|gained  the app loses or regains the focus, as from the window
//   reminders        prints "reminders: COUNT", then "reminder: +HOURSh TEXT" per pending one
#include <cstdint>
#include <string>

namespace engine {

// Registers the commands above (once; later calls do nothing).
void RegisterPlatformScriptCommands();
// "+6h", "+2376h", "+5.5h": a delay in whole hours when it is one to the minute.
std::string FormatReminderDelay(std::int64_t delayMs);

} // namespace engine
