#pragma once
// NotifyService: the reminders of one run. Changes are kept in memory and written to the
// reminder table (and handed to the desktop) once at the end of the frame, so a series of a
// hundred reminders costs one transaction.
#include "engine/core/internal/subsystem.h"
#include "engine/notify/local_notifications.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class ReminderTable;

class NotifyService : public Subsystem {
public:
    NotifyService();
    ~NotifyService() override;
    NotifyService(const NotifyService&) = delete;
    NotifyService& operator=(const NotifyService&) = delete;

    void CancelAll();
    void Add(PendingNotification reminder);
    // The reminders still to come, earliest first.
    std::vector<PendingNotification> Pending();
    std::int64_t NowMs() const;

    std::string openedData;
    bool desktopHandOver = false;

    // Step 11: writes what changed this frame and reaps finished helper processes.
    void OnRender() override;
    void Flush();

private:
    void Load();

    std::int64_t startWallMs_;
    double startUnscaled_;
    bool loaded_ = false;
    bool dirty_ = false;
    std::vector<PendingNotification> pending_; // sorted by fire time, stable
    std::unique_ptr<ReminderTable> table_;     // null: the store lives in memory
    std::vector<int> children_;
};

} // namespace engine
