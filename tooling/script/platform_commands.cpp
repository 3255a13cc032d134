/*
 * Lets a script flip the network switch, change the app focus and list the pending reminders. Each
 * handler checks its arguments before it touches a service, so a bad line changes nothing. The
 * handlers join the script runner's command table when RegisterPlatformScriptCommands first runs.
 */
#include "tooling/script/platform_commands.h"

#include "tooling/script/script_runner.h"

#include "engine/device/app_focus.h"
#include "engine/net/web_request.h"
#include "engine/notify/local_notifications.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// A bad argument is a mistake in the script line (status 2), like the built-in commands' ones.
bool OneOf(const std::vector<std::string>& args, const char* on, const char* off, bool& value, std::string& error) {
    if (args.size() == 1 && (args[0] == on || args[0] == off)) {
        value = args[0] == on;
        return true;
    }
    error = std::string("needs '") + on + "' or '" + off + "'";
    return false;
}

ScriptResult NetworkCommand(Engine&, const std::vector<std::string>& args, std::string& error) {
    bool on = true;
    if (!OneOf(args, "on", "off", on, error)) return ScriptResult::error;
    Network::SetEnabled(on);
    return ScriptResult::passed;
}

ScriptResult FocusCommand(Engine&, const std::vector<std::string>& args, std::string& error) {
    bool gained = true;
    if (!OneOf(args, "gained", "lost", gained, error)) return ScriptResult::error;
    Application::ChangeFocus(gained);
    return ScriptResult::passed;
}

ScriptResult RemindersCommand(Engine&, const std::vector<std::string>& args, std::string& error) {
    if (!args.empty()) {
        error = "takes no arguments";
        return ScriptResult::error;
    }
    const auto pending = LocalNotifications::Pending();
    // Read once, so the delays below all count from the same moment.
    const std::int64_t now = LocalNotifications::NowMs();
    ScriptPrint("reminders: " + std::to_string(pending.size()));
    for (const PendingNotification& r : pending)
        ScriptPrint("reminder: " + FormatReminderDelay(r.fireAtMs - now) + " " + r.text);
    return ScriptResult::passed;
}

} // namespace

std::string FormatReminderDelay(std::int64_t delayMs) {
    // Half a minute is added so that the division rounds to the nearest minute: 19,790,000 ms
    // becomes 19,820,000 / 60,000 = 330 minutes, printed as +5.50 and trimmed to +5.5h.
    const std::int64_t minutes = (delayMs + 30'000) / 60'000;
    if (minutes % 60 == 0) return "+" + std::to_string(minutes / 60) + "h";
    char text[32];
    std::snprintf(text, sizeof text, "+%.2f", static_cast<double>(minutes) / 60.0);
    std::string out = text;
    // Stops before the point: minutes is no multiple of 60 here, so the decimals are not both zero
    // (1 minute gives .02, 59 give .98).
    while (out.back() == '0')
        out.pop_back();
    return out + "h";
}

void RegisterPlatformScriptCommands() {
    static std::once_flag once;
    // Each script run calls this; registering again would replace a command put under one of these
    // names since.
    std::call_once(once, [] {
        RegisterScriptCommand("network", NetworkCommand);
        RegisterScriptCommand("focus", FocusCommand);
        RegisterScriptCommand("reminders", RemindersCommand);
    });
}

} // namespace engine
