/*
 * Hands the earliest pending reminder to a systemd user timer and, in reminder mode, shows a
 * notification through notify-send or gdbus. HandOver compares the unit name wanted now with the
 * one kept in the reminder table, and runs the stop and start command lines only when they differ.
 * This depends on UnitName giving the same text for the same folder and second in each run.
 * HandOver only spawns detached processes and leaves their pids to the caller, while ShowAndWait
 * blocks on its child.
 */
#include "engine/notify/internal/desktop_reminders.h"

#include "engine/base/log.h"
#include "engine/device/spawn_process.h"
#include "engine/store/reminder_table.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace engine {

namespace {

// RunReminderMode clears this key by its literal text before it calls HandOver, so the two
// spellings must stay equal.
constexpr const char* kUnitStateKey = "desktop-unit";

// The hash must not change between runs, because names built from it are compared with stored
// ones; std::hash gives no such promise. The unsigned arithmetic wraps modulo 2^32.
std::uint32_t Fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// GVariant text form of a string: single quotes, with backslash before quote and backslash.
std::string VariantString(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// Runs argv to its end, collecting its standard output (reminder mode only: it may wait).
std::string RunAndRead(const std::vector<std::string>& argv) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return {};
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must be closed before the read loop, or read would never
    // report end of file after the child exits.
    close(pipeFds[1]);
    std::string out;
    if (rc == 0) {
        char buffer[256];
        ssize_t n = 0;
        while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0 && out.size() < 4096)
            out.append(buffer, static_cast<std::size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(pipeFds[0]);
    return out;
}

std::filesystem::path AssetsDir() {
    // A variable that is set but empty counts as unset, and the compiled-in folder is used.
    if (const char* env = std::getenv("HERODRIVE_ASSETS"); env && *env) return env;
    return HERODRIVE_ASSETS_DIR;
}

} // namespace

namespace DesktopReminders {

bool TimersAvailable() {
    if (!FindInPath("systemd-run") || !FindInPath("systemctl")) return false;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    std::error_code ec;
    // The error_code overload turns a failed lookup into false instead of an exception.
    return std::filesystem::exists(std::filesystem::path(runtime) / "systemd" / "private", ec);
}

std::string UnitName(const std::filesystem::path& dataDir, std::int64_t fireAtMs) {
    char name[96];
    // Dividing by 1000 drops the milliseconds, so 5000 and 5999 both end in 5 and share one unit.
    // Normalising the path first makes "/a/./b" and "/a/b" hash alike.
    std::snprintf(name, sizeof name, "herodrive-reminder-%08x-%lld", Fnv1a(dataDir.lexically_normal().string()),
                  static_cast<long long>(fireAtMs / 1000));
    return name;
}

std::vector<std::string> StartCommand(const std::string& unit, std::int64_t delayMs, const DesktopTarget& target) {
    // Rounds up so that the timer does not fire before the reminder's time: 1500 ms gives 2 s,
    // 1000 ms gives 1 s, and a zero or negative delay gives the minimum of 1 s.
    const long long seconds = std::max<long long>(1, (delayMs + 999) / 1000);
    return {"systemd-run",
            "--user",
            "--quiet",
            "--collect",
            "--unit=" + unit,
            "--on-active=" + std::to_string(seconds) + "s",
            "--timer-property=AccuracySec=1s",
            "--",
            target.binary.string(),
            "--show-due-reminders",
            "--data-dir",
            target.dataDir.string()};
}

std::vector<std::string> StopCommand(const std::string& unit) {
    // Names only the .timer, so a .service of the same name that is already running is left alone.
    return {"systemctl", "--user", "--quiet", "--no-block", "stop", unit + ".timer"};
}

void HandOver(ReminderTable& table, const std::vector<PendingNotification>& pending, std::int64_t nowMs,
              const DesktopTarget& target, std::vector<int>& children) {
    // Relies on `pending` being sorted by fire time, as only the front is looked at. An empty name
    // means that no timer is wanted.
    const std::string wanted = pending.empty() ? std::string() : UnitName(target.dataDir, pending.front().fireAtMs);
    const std::string held = table.GetState(kUnitStateKey);
    if (wanted == held) return;
    if (!TimersAvailable()) {
        if (!wanted.empty()) Log("notify", "no user service manager: reminders show only inside the game");
        table.SetState(kUnitStateKey, "");
        return;
    }
    if (!held.empty())
        if (int pid = SpawnDetached(StopCommand(held)); pid > 0) children.push_back(pid);
    if (!wanted.empty()) {
        const int pid = SpawnDetached(StartCommand(wanted, pending.front().fireAtMs - nowMs, target));
        if (pid <= 0) {
            Log("notify", "could not start systemd-run for a reminder");
            // An empty stored name differs from the wanted one, so the next call tries the start
            // again.
            table.SetState(kUnitStateKey, "");
            return;
        }
        children.push_back(pid);
    }
    table.SetState(kUnitStateKey, wanted);
}

bool ShowAndWait(const PendingNotification& reminder, const std::string& appName) {
    const std::string icon = IconPath(reminder.largeIcon);
    if (FindInPath("notify-send")) {
        std::vector<std::string> argv = {"notify-send", "--app-name=" + appName, "--action=default=Play", "--wait"};
        if (!icon.empty()) argv.push_back("--icon=" + icon);
        // The "--" ends the options, so a title that begins with a dash is still taken as text.
        argv.insert(argv.end(), {"--", reminder.title, reminder.text});
        const std::string answer = RunAndRead(argv);
        // notify-send prints the key of the chosen action, here "default" from
        // --action=default=Play. A dismissal prints no such key and gives false.
        return answer.starts_with("default");
    }
    if (FindInPath("gdbus")) {
        // Without notify-send the reminder still shows; activating it cannot be heard here.
        RunAndRead({"gdbus", "call", "--session", "--dest", "org.freedesktop.Notifications", "--object-path",
                    "/org/freedesktop/Notifications", "--method", "org.freedesktop.Notifications.Notify",
                    VariantString(appName), "uint32 0", VariantString(icon), VariantString(reminder.title),
                    VariantString(reminder.text), "@as []", "@a{sv} {}", "int32 -1"});
        return false;
    }
    Log("notify", "no desktop notification service to show a reminder");
    return false;
}

std::string IconPath(const std::string& name) {
    // A slash or ".." could lead out of the icons folder, so such a name yields no icon.
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    const auto path = AssetsDir() / "icons" / (name + ".png");
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec) ? path.string() : std::string();
}

} // namespace DesktopReminders

} // namespace engine
