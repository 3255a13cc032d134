/*
 * Keeps the run's reminders in a sorted list and writes changes out in Flush, which OnRender calls
 * when something changed and the destructor calls once more. CancelAll, Add and Pending go through
 * Load first, so the table is opened on first use and not at construction. The due checks all use
 * NowMs. The LocalNotifications functions forward to the current engine's NotifyService.
 */
#include "engine/notify/internal/notify_service.h"

#include "engine/core/engine.h"
#include "engine/device/spawn_process.h"
#include "engine/notify/internal/desktop_reminders.h"
#include "engine/store/prefs.h"
#include "engine/store/reminder_table.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::filesystem::path OwnBinary() {
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}
} // namespace

NotifyService::NotifyService() : startWallMs_(WallMs()), startUnscaled_(Engine::Current().time().unscaledTime) {}

NotifyService::~NotifyService() { Flush(); }

std::int64_t NotifyService::NowMs() const {
    const double ran = Engine::Current().time().unscaledTime - startUnscaled_;
    return startWallMs_ + static_cast<std::int64_t>(ran * 1000.0);
}

void NotifyService::Load() {
    if (loaded_) return;
    // Set before the table is opened, so a failed open is not repeated on each call; reminders
    // then live in memory only.
    loaded_ = true;
    PrefsStore* store = Engine::Current().prefs();
    if (store && !store->path().empty()) table_ = ReminderTable::Open(store->path());
    if (!table_) return;
    const std::int64_t now = NowMs();
    pending_ = table_->Load();
    // Those whose time passed while the game was away have been shown by the desktop (or missed).
    const auto before = pending_.size();
    std::erase_if(pending_, [now](const PendingNotification& r) { return r.fireAtMs <= now; });
    dirty_ = pending_.size() != before;
}

void NotifyService::CancelAll() {
    // Loading has to come first: a later Load would put the stored reminders back into the emptied
    // list.
    Load();
    pending_.clear();
    dirty_ = true;
}

void NotifyService::Add(PendingNotification reminder) {
    Load();
    // upper_bound finds the place after equal times: adding 200 to 100, 200, 300 puts it behind
    // the existing 200, which keeps scheduling order.
    const auto at = std::upper_bound(pending_.begin(), pending_.end(), reminder.fireAtMs,
                                     [](std::int64_t t, const PendingNotification& r) { return t < r.fireAtMs; });
    pending_.insert(at, std::move(reminder));
    dirty_ = true;
}

std::vector<PendingNotification> NotifyService::Pending() {
    Load();
    const std::int64_t now = NowMs();
    std::vector<PendingNotification> out;
    // Filters a copy and leaves pending_ as it is; passed reminders are erased by the next Flush
    // that has changes to write.
    for (const PendingNotification& r : pending_)
        if (r.fireAtMs > now) out.push_back(r);
    return out;
}

void NotifyService::OnRender() {
    if (dirty_) Flush();
    if (!children_.empty()) ReapFinished(children_);
}

void NotifyService::Flush() {
    if (!dirty_) return;
    // Cleared even when there is no table, so a service that lives in memory does not come back
    // here every frame.
    dirty_ = false;
    if (!table_) return;
    // Reminders whose time has passed were shown (or missed) already; they never go out again.
    const std::int64_t now = NowMs();
    std::erase_if(pending_, [now](const PendingNotification& r) { return r.fireAtMs <= now; });
    table_->Replace(pending_);
    if (desktopHandOver)
        DesktopReminders::HandOver(*table_, pending_, now, {OwnBinary(), Engine::Current().options().dataDir},
                                   children_);
}

namespace LocalNotifications {

namespace {
NotifyService& Service() { return Engine::Current().Service<NotifyService>(); }
} // namespace

void Initialize(bool cancelPending) {
    if (cancelPending) Service().CancelAll();
}

void Schedule(const std::string& title, const std::string& text, double delaySeconds, const std::string& smallIcon,
              const std::string& largeIcon, const std::string& customData) {
    NotifyService& s = Service();
    // Negative delays become zero, and 1.5 s becomes 1500 ms. A reminder due exactly now already
    // counts as passed in Pending and Flush.
    const auto delayMs = static_cast<std::int64_t>(std::max(0.0, delaySeconds) * 1000.0);
    s.Add({s.NowMs() + delayMs, title, text, smallIcon, largeIcon, customData});
}

std::string OpenedNotificationData() { return Service().openedData; }
void SetOpenedNotificationData(std::string data) { Service().openedData = std::move(data); }
std::vector<PendingNotification> Pending() { return Service().Pending(); }
std::int64_t NowMs() { return Service().NowMs(); }
void SetDesktopHandOver(bool enabled) { Service().desktopHandOver = enabled; }

} // namespace LocalNotifications

} // namespace engine
