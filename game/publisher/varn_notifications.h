#pragma once
// VarnNotifications: brings the player back with local reminders. Losing the focus schedules a
// series of 101 reminders (6 h, 12 h, then daily up to 99 days); starting or regaining the focus
// cancels every pending one. A start from a reminder leaves its text in `openText`, and a
// reminder carrying the first text is worth a coin reward once.
#include "engine/core/app_static.h"
#include "engine/core/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Text;
}

namespace game {

class VarnNotifications : public engine::Component {
public:
    static engine::AppStatic<engine::Ref<VarnNotifications>> instance;

    // Design-time settings (assets/reminders.json).
    std::vector<std::string> notifString; // reminder texts; entry 0 is the rewarded one
    std::string smallIcon = "smallicon";  // icon names among the game's icons
    std::string largeIcon = "largeicon";
    std::int32_t openingReward = 500;   // coins for opening the game from reminder text 0
    engine::Ref<engine::Text> openText; // holds the opening reminder's text (empty otherwise)

    // Index of the text of the next 6-hour and 12-hour reminders; redrawn while scheduling.
    std::int32_t randString = 0;

    static constexpr int kDailyReminders = 99;
    static constexpr double kHour = 3600.0;

    void Awake() override;
    // Cancels pending reminders, reads which reminder opened the app, and grants its reward.
    void Start() override;
    // Focus back: cancel the pending reminders. Focus lost: schedule the series.
    void OnApplicationFocus(bool focus) override;
    // The opening reward: when the app was opened by a reminder carrying text 0, adds the coins
    // and shows a toast. Granted once per opening, however often this runs.
    void NotificationCallback();

private:
    void ScheduleSeries();
    void ScheduleOne(double hours, const std::string& text);

    bool rewardGranted_ = false;
};

} // namespace game
