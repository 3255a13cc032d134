/*
 * Swaps reminders in and out with the application's focus and pays for a start that a rewarded
 * reminder caused. Start copies the opening data into `openText`, and NotificationCallback
 * compares that label with the first entry of `notifString`, so the label must be filled before
 * the callback runs.
 */
#include "game/publisher/varn_notifications.h"

#include "engine/core/random.h"
#include "engine/device/device.h"
#include "engine/notify/local_notifications.h"
#include "engine/ui/text.h"
#include "game/publisher/varn_configs.h"
#include "game/state/game_enums.h"

namespace game {

engine::AppStatic<engine::Ref<VarnNotifications>> VarnNotifications::instance;

namespace {
constexpr const char* kRewardToast = "Earned coins from notification::";
}

void VarnNotifications::Awake() { instance = engine::Ref<VarnNotifications>(this); }

void VarnNotifications::Start() {
    engine::LocalNotifications::Initialize(true);
    if (engine::Text* label = openText.get()) label->text = engine::LocalNotifications::OpenedNotificationData();
    // The game's own control for the opening reward: the start that a reminder caused.
    if (openText && !openText->text.empty()) NotificationCallback();
}

void VarnNotifications::OnApplicationFocus(bool focus) {
    if (focus)
        engine::LocalNotifications::Initialize(true);
    else
        ScheduleSeries();
}

void VarnNotifications::ScheduleSeries() {
    if (notifString.empty()) return;
    const auto count = static_cast<std::int32_t>(notifString.size());
    // The index can outlive a change of the text list, so one outside the current list falls back
    // to entry 0.
    if (randString < 0 || randString >= count) randString = 0;
    ScheduleOne(6.0, notifString[static_cast<std::size_t>(randString)]);
    ScheduleOne(12.0, notifString[static_cast<std::size_t>(randString)]);
    for (int i = 0; i < kDailyReminders; ++i) {
        // The last of these draws stays in `randString` and picks the 6-hour and 12-hour text of
        // the next series.
        randString = engine::Random::Range(0, count);
        ScheduleOne(24.0 * (i + 1), notifString[static_cast<std::size_t>(randString)]);
    }
}

void VarnNotifications::ScheduleOne(double hours, const std::string& text) {
    // Hours become seconds here: 6 hours are 21600.
    engine::LocalNotifications::Schedule(engine::Application::productName(), text, hours * kHour, smallIcon, largeIcon,
                                         text);
}

void VarnNotifications::NotificationCallback() {
    // The match is by wording, not by index, so the label must equal entry 0 exactly.
    if (rewardGranted_ || !openText || notifString.empty() || openText->text != notifString.front()) return;
    // Only the opening itself is worth the coins; running this again must not pay again.
    rewardGranted_ = true;
    GameEnums::SetTotalCoins(GameEnums::TotalCoins() + openingReward);
    if (VARNConfigs* hub = VARNConfigs::instance.get().get()) hub->ShowToast(kRewardToast);
}

} // namespace game
