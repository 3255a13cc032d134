// The local-notifications package: order, clock, the store across runs, and the hand-over to
// the desktop's timers and notification service (through stand-in programs on PATH).
#include "engine/notify/internal/desktop_reminders.h"
#include "engine/notify/local_notifications.h"
#include "engine/notify/reminder_mode.h"
#include "engine/store/prefs.h"
#include "engine/store/reminder_table.h"
#include "tests/engine/notify/fake_desktop.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace engine;
using notify_testing::FakeDesktop;

// Reduces the list to its texts in the same order, so one comparison checks both content and
// order.
std::vector<std::string> Texts(const std::vector<PendingNotification>& pending) {
    std::vector<std::string> out;
    for (const auto& r : pending)
        out.push_back(r.text);
    return out;
}

// The custom data is made from the text, so a test can tell whether the two stayed together.
void ScheduleText(const std::string& text, double delaySeconds) {
    LocalNotifications::Schedule("Hero Drive", text, delaySeconds, "smallicon", "largeicon", "data:" + text);
}

// The system clock in milliseconds since the epoch, for the reminder-mode tests, which write fire
// times to the table without an engine.
std::int64_t WallMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

class LocalNotificationsTest : public testing_support::EngineTest {};

TEST_F(LocalNotificationsTest, PendingAreEarliestFirstAndLeaveAsTheirTimeComes) {
    ScheduleText("late", 100.0);
    ScheduleText("soon-a", 10.0);
    // Same delay as the one before: reminders due at the same moment keep the order in which they
    // were scheduled.
    ScheduleText("soon-b", 10.0);
    const auto pending = LocalNotifications::Pending();
    EXPECT_EQ(Texts(pending), (std::vector<std::string>{"soon-a", "soon-b", "late"}));
    EXPECT_EQ(pending[0].customData, "data:soon-a");
    // Exact, because no frame has run since scheduling and the engine's clock must stand still
    // between frames here.
    EXPECT_EQ(pending[0].fireAtMs - LocalNotifications::NowMs(), 10'000);
    // One second past the two early reminders and long before the one at 100 s.
    Seconds(11.f);
    EXPECT_EQ(Texts(LocalNotifications::Pending()), (std::vector<std::string>{"late"}));
    LocalNotifications::Initialize(false);
    EXPECT_EQ(LocalNotifications::Pending().size(), 1u) << "initialising without cancelling keeps them";
    LocalNotifications::Initialize(true);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(LocalNotificationsTest, ScheduleAndCancelHoldAcrossRuns) {
    MakeEngine(/*fileStore=*/true);
    ScheduleText("first", 3600.0);
    ScheduleText("second", 7200.0);
    // One frame lets the scheduled reminders be saved before the next engine replaces this one.
    Frames(1);
    MakeEngine(true);
    auto pending = LocalNotifications::Pending();
    EXPECT_EQ(Texts(pending), (std::vector<std::string>{"first", "second"}));
    ASSERT_EQ(pending.size(), 2u);
    // The fire time is stored as a point in time and not as a remaining delay, so the new run
    // still finds about an hour left. The minute of tolerance covers the time taken by the
    // restart.
    EXPECT_NEAR(static_cast<double>(pending[0].fireAtMs - LocalNotifications::NowMs()), 3600'000.0, 60'000.0);
    EXPECT_EQ(pending[1].largeIcon, "largeicon");

    LocalNotifications::Initialize(true);
    MakeEngine(true); // the engine goes before the frame ends: the cancel is still kept
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(LocalNotificationsTest, RemindersStayOutOfTheKeyValueStore) {
    MakeEngine(true);
    // The text "x" is also asked for as a key below, to show that it did not end up among the
    // preferences.
    ScheduleText("x", 60.0);
    Frames(1);
    EXPECT_FALSE(Prefs::HasKey("reminders"));
    EXPECT_EQ(engine->prefs()->GetString("x"), "");
    EXPECT_EQ(Texts(LocalNotifications::Pending()), (std::vector<std::string>{"x"}));
}

TEST_F(LocalNotificationsTest, OpenedDataIsWhatTheCommandLineGave) {
    EXPECT_EQ(LocalNotifications::OpenedNotificationData(), "");
    LocalNotifications::SetOpenedNotificationData("Come back!");
    EXPECT_EQ(LocalNotifications::OpenedNotificationData(), "Come back!");
}

TEST_F(LocalNotificationsTest, EarliestReminderIsHandedToTheDesktopAndCancellingStopsIt) {
    MakeEngine(true);
    FakeDesktop desktop(dataDir.path() / "desktop", /*withServiceManager=*/true);
    desktop.AddProgram("systemd-run");
    desktop.AddProgram("systemctl");
    LocalNotifications::SetDesktopHandOver(true);
    ScheduleText("later", 7200.0);
    // Scheduled second but due first, so the hand-over has to go by time and not by the order of
    // the calls.
    ScheduleText("sooner", 3600.0);
    // The hand-over happens in the frame, after both calls, which is why a single timer is started
    // rather than one per call.
    Frames(1);
    const auto starts = desktop.Starts("systemd-run");
    ASSERT_EQ(starts.size(), 1u) << "one timer for the earliest reminder, started once per frame";
    const PendingNotification sooner = LocalNotifications::Pending().front();
    // The name follows from the data folder and the fire time, so the test can work out which
    // timer to expect.
    const std::string unit = DesktopReminders::UnitName(dataDir.path(), sooner.fireAtMs);
    EXPECT_NE(starts[0].find("[--user]"), std::string::npos) << starts[0];
    EXPECT_NE(starts[0].find("[--unit=" + unit + "]"), std::string::npos) << starts[0];
    EXPECT_NE(starts[0].find("[--on-active=3600s]"), std::string::npos) << starts[0];
    EXPECT_NE(starts[0].find("[--show-due-reminders][--data-dir][" + dataDir.path().string() + "]"), std::string::npos)
        << starts[0];

    // Cancelling in a later run still reaches the timer handed over in this one.
    MakeEngine(true);
    LocalNotifications::SetDesktopHandOver(true);
    LocalNotifications::Initialize(true);
    Frames(1);
    const auto stops = desktop.Starts("systemctl");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_NE(stops[0].find("[stop][" + unit + ".timer]"), std::string::npos) << stops[0];
    // The log keeps growing across both engines, so the one line is the start from the first run.
    // A count of 0 reads it without waiting.
    EXPECT_EQ(desktop.Starts("systemd-run", 0).size(), 1u) << "nothing new was handed over";
}

TEST_F(LocalNotificationsTest, WithoutAServiceManagerNothingIsHandedOverAndAllElseWorks) {
    MakeEngine(true);
    FakeDesktop desktop(dataDir.path() / "desktop", /*withServiceManager=*/false);
    // The program is there and would log a start, so an empty log shows that the missing service
    // manager held the hand-over back.
    desktop.AddProgram("systemd-run");
    desktop.AddProgram("systemctl");
    LocalNotifications::SetDesktopHandOver(true);
    ScheduleText("kept", 3600.0);
    Frames(2);
    EXPECT_TRUE(desktop.Starts("systemd-run", 0).empty());
    EXPECT_EQ(Texts(LocalNotifications::Pending()), (std::vector<std::string>{"kept"}));
}

TEST_F(LocalNotificationsTest, ReminderModeShowsTheDueReminderStartsTheGameAndHandsOverTheNext) {
    // Reminder mode runs without the game, so the fixture's engine is closed before the store is
    // opened directly.
    engine.reset();
    FakeDesktop desktop(dataDir.path() / "desktop", /*withServiceManager=*/true);
    desktop.AddProgram("systemd-run");
    desktop.AddProgram("systemctl");
    desktop.AddProgram("notify-send", "default"); // the player clicks it
    const auto game = desktop.AddProgram("herodrive-game");
    const std::int64_t now = WallMs();
    {
        // The inner block closes the store and the table before RunReminderMode opens the same
        // folder.
        auto store = PrefsStore::Open(dataDir.path());
        auto table = ReminderTable::Open(store->path());
        ASSERT_NE(table, nullptr);
        // The first reminder was due 5 seconds ago and the second is 86,400,000 ms, or 24 hours,
        // ahead. One run therefore has one to show and one to hand over.
        table->Replace({{now - 5'000, "Hero Drive", "Drive again!", "smallicon", "largeicon", "Drive again!"},
                        {now + 86'400'000, "Hero Drive", "Tomorrow", "smallicon", "largeicon", "Tomorrow"}});
    }
    EXPECT_EQ(RunReminderMode(dataDir.path(), game), 0);

    const auto shown = desktop.Starts("notify-send");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("[--app-name=Hero Drive]"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("largeicon.png]"), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("[--][Hero Drive][Drive again!]"), std::string::npos) << shown[0];
    const auto opened = desktop.Starts("herodrive-game");
    ASSERT_EQ(opened.size(), 1u);
    // Compares the whole line, so the order of the arguments and the absence of extra ones are
    // checked too. The text comes from the reminder's custom data, which equals its message here.
    EXPECT_EQ(opened[0], "[--opened-from-reminder][Drive again!][--data-dir][" + dataDir.path().string() + "]");
    const auto next = desktop.Starts("systemd-run");
    ASSERT_EQ(next.size(), 1u);
    // The unit name contains the fire time, so finding it shows that the timer is for tomorrow's
    // reminder and not for the one just shown.
    EXPECT_NE(next[0].find(DesktopReminders::UnitName(dataDir.path(), now + 86'400'000)), std::string::npos);

    // Opened afresh to read what was really stored: the shown reminder is gone and the future one
    // is kept.
    auto store = PrefsStore::Open(dataDir.path());
    EXPECT_EQ(Texts(ReminderTable::Open(store->path())->Load()), (std::vector<std::string>{"Tomorrow"}));
}

TEST_F(LocalNotificationsTest, DismissedReminderStartsNothing) {
    engine.reset();
    FakeDesktop desktop(dataDir.path() / "desktop", /*withServiceManager=*/false);
    desktop.AddProgram("notify-send"); // closed without a click: prints nothing
    const auto game = desktop.AddProgram("herodrive-game");
    {
        auto store = PrefsStore::Open(dataDir.path());
        // Due at the moment of writing, so it has come due by the time reminder mode looks.
        ReminderTable::Open(store->path())->Replace({{WallMs(), "Hero Drive", "Now", "", "", "Now"}});
    }
    EXPECT_EQ(RunReminderMode(dataDir.path(), game), 0);
    // Shows that the notification did appear, so the missing game start below comes from the
    // dismissal and not from a reminder that was skipped.
    EXPECT_EQ(desktop.Starts("notify-send").size(), 1u);
    EXPECT_TRUE(desktop.Starts("herodrive-game", 0).empty());
}

} // namespace
