#include "engine/notify/reminder_mode.h"

#include "engine/base/log.h"
#include "engine/device/spawn_process.h"
#include "engine/notify/internal/desktop_reminders.h"
#include "engine/store/prefs.h"
#include "engine/store/reminder_table.h"

#include <chrono>

namespace engine {

namespace {
// A timer may fire a little early or late; a reminder this close counts as due.
constexpr std::int64_t kDueSlackMs = 60'000;
} // namespace

int RunReminderMode(const std::filesystem::path& dataDir, const std::filesystem::path& gameBinary) {
    // Opening the store first checks (and if need be repairs) the database the table lives in.
    auto store = PrefsStore::Open(dataDir);
    if (store->path().empty()) return 1;
    auto table = ReminderTable::Open(store->path());
    if (!table) return 1;
    using namespace std::chrono;
    const std::int64_t now = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();

    std::vector<PendingNotification> pending = table->Load();
    std::vector<PendingNotification> due;
    while (!pending.empty() && pending.front().fireAtMs <= now + kDueSlackMs) {
        due.push_back(pending.front());
        pending.erase(pending.begin());
    }
    table->Replace(pending);
    const DesktopTarget target{gameBinary, dataDir};
    std::vector<int> children;
    // The timer that started this run is spent; hand the next reminder over before showing,
    // so a dismissed notification does not end the series.
    table->SetState("desktop-unit", "");
    DesktopReminders::HandOver(*table, pending, now, target, children);
    if (due.empty()) return 0;
    // After a sleep several may be due: the newest one stands for them all.
    const PendingNotification& shown = due.back();
    if (DesktopReminders::ShowAndWait(shown, shown.title)) {
        const int pid = SpawnDetached(
            {target.binary.string(), "--opened-from-reminder", shown.customData, "--data-dir", dataDir.string()});
        if (pid < 0) Log("notify", "could not start the game from a reminder");
    }
    return 0;
}

} // namespace engine
