// Reminders as the game uses them: the 101-reminder series on losing the focus, its cancelling on
// return, two losses in one run, the opening reward, and the series as a scripted run prints it.
#include "tooling/script/script_runner.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/app_focus.h"
#include "engine/device/device.h"
#include "engine/notify/local_notifications.h"
#include "engine/ui/text.h"
#include "game/publisher/varn_configs.h"
#include "game/publisher/varn_notifications.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/reminder_objects.h"
#include "game/state/game_enums.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

using namespace engine;
using game::VarnNotifications;

// Drives the reminders through focus changes and reads back the pending list, so no test has to
// wait hours for a reminder to fire.
class VarnNotificationsTest : public testing_support::EngineTest {
protected:
    // The reminders object as the first scene builds it, with these texts, and a hub for toasts.
    VarnNotifications* Build(std::vector<std::string> texts) {
        auto* hub = GameObject::Create("VARNConfigs")->AddComponent<game::VARNConfigs>();
        hub->loadingTime = 1e6f; // stays on this scene for the test
        VarnNotifications* n = game::BuildVarnNotifications()->GetComponent<VarnNotifications>();
        // The texts must be in place before the first frame: Start compares the text that opened
        // the game with the first of them.
        n->notifString = std::move(texts);
        Frames(1); // Start
        return n;
    }
    static std::vector<double> DelaysInHours() {
        std::vector<double> out;
        // One reading of the clock serves the whole list, so the delays share the same zero point.
        // They are in hours, at 3,600,000 ms each.
        const std::int64_t now = LocalNotifications::NowMs();
        for (const auto& r : LocalNotifications::Pending())
            out.push_back(static_cast<double>(r.fireAtMs - now) / 3'600'000.0);
        return out;
    }
    std::vector<std::string> Toasts() {
        std::vector<std::string> out;
        for (const DeviceEvent& e : engine->Service<DeviceService>().events())
            if (e.kind == "toast") out.push_back(e.text);
        return out;
    }
    const std::vector<std::string> kTexts{"Claim your coins!", "Drive again!", "New levels!"};
};

TEST_F(VarnNotificationsTest, LosingTheFocusSchedulesTheSeriesOf101) {
    Build(kTexts);
    Application::ChangeFocus(false);
    const auto pending = LocalNotifications::Pending();
    // The series is 2 early reminders plus 99 daily ones. Stopping here on a wrong count protects
    // the indexing below.
    ASSERT_EQ(pending.size(), 101u);
    // Index 0 is 6 h and index 1 is 12 h; day d stands at index d + 1, so the last, index 100, is
    // 99 × 24 = 2376 h.
    std::vector<double> expected{6.0, 12.0};
    for (int day = 1; day <= 99; ++day)
        expected.push_back(24.0 * day);
    const auto delays = DelaysInHours();
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(delays[i], expected[i], 1e-6) << "reminder " << i;
    // The first loss of a run: 6 h and 12 h carry text 0; the daily ones draw from all texts.
    EXPECT_EQ(pending[0].text, kTexts[0]);
    EXPECT_EQ(pending[1].text, kTexts[0]);
    std::set<std::string> daily;
    for (std::size_t i = 2; i < pending.size(); ++i) {
        EXPECT_TRUE(std::find(kTexts.begin(), kTexts.end(), pending[i].text) != kTexts.end()) << pending[i].text;
        daily.insert(pending[i].text);
        // The custom data matters beyond display: the reward compares the opened notification's
        // data with the first text.
        EXPECT_EQ(pending[i].customData, pending[i].text) << "the custom data is the text";
        EXPECT_EQ(pending[i].title, Application::productName());
        EXPECT_EQ(pending[i].smallIcon, "smallicon");
        EXPECT_EQ(pending[i].largeIcon, "largeicon");
    }
    // With even draws, the chance that one of 3 texts is missing from 99 draws is about 1 in
    // 10^17, so this does not fail by bad luck.
    EXPECT_EQ(daily.size(), kTexts.size()) << "99 draws from 3 texts use each of them";
}

// randString keeps the index of the last daily draw, and the next series takes its 6 h and 12 h
// text from it. That links the two losses within one run.
TEST_F(VarnNotificationsTest, SecondLossReplacesTheFirstAndStartsWithItsLastText) {
    VarnNotifications* n = Build(kTexts);
    Application::ChangeFocus(false);
    const std::string lastDaily = LocalNotifications::Pending().back().text;
    EXPECT_EQ(kTexts[static_cast<std::size_t>(n->randString)], lastDaily);
    Application::ChangeFocus(true);
    EXPECT_TRUE(LocalNotifications::Pending().empty()) << "returning cancels every pending reminder";
    // Time passes so that the two losses can be told apart: 2 s are about 0.00056 h, far more than
    // the tolerance of 1e-6 h used below.
    Seconds(2.f);
    Application::ChangeFocus(false);
    const auto pending = LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 101u) << "the second series replaces the first, not adds to it";
    EXPECT_EQ(pending[0].text, lastDaily);
    EXPECT_EQ(pending[1].text, lastDaily);
    EXPECT_NEAR(DelaysInHours().front(), 6.0, 1e-6) << "the series counts from the latest loss";
}

TEST_F(VarnNotificationsTest, StartCancelsWhatAnEarlierRunLeftPending) {
    // The file store carries the pending list from one engine to the next, which stands for a
    // restart of the game.
    MakeEngine(/*fileStore=*/true);
    Build(kTexts);
    Application::ChangeFocus(false);
    Frames(1);
    MakeEngine(true);
    // Read before Build, because the new object's Start empties the list.
    EXPECT_EQ(LocalNotifications::Pending().size(), 101u) << "the series outlives the run";
    Build(kTexts);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

// The match is exact: a trailing space pays nothing, nor does an empty opening text. The case
// without texts has no first entry to compare with and must pay nothing either.
TEST_F(VarnNotificationsTest, OpeningFromTheFirstTextPaysOnceAndOtherTextsNothing) {
    struct Case {
        std::vector<std::string> texts;
        std::string opened;
        int coins; // paid by the opening
    };
    const Case cases[] = {
        {kTexts, kTexts[0], 500},     {kTexts, kTexts[1], 0},          {kTexts, "", 0},
        {kTexts, kTexts[0] + " ", 0}, {{"Only one"}, "Only one", 500}, {{}, "Anything", 0},
    };
    for (const Case& c : cases) {
        MakeEngine();
        // Coins and opening text are set before Build, because the reward is paid during its
        // frame, in Start.
        game::GameEnums::SetTotalCoins(100);
        LocalNotifications::SetOpenedNotificationData(c.opened);
        VarnNotifications* n = Build(c.texts);
        EXPECT_EQ(n->openText->text, c.opened);
        EXPECT_EQ(game::GameEnums::TotalCoins(), 100 + c.coins) << "opened by '" << c.opened << "'";
        // Running the reward again while the text is kept pays nothing more.
        n->NotificationCallback();
        // Together with Start this is the third run of the reward, yet the balance stays at 600 in
        // a paying case and one toast is found.
        n->NotificationCallback();
        EXPECT_EQ(game::GameEnums::TotalCoins(), 100 + c.coins) << "opened by '" << c.opened << "'";
        EXPECT_EQ(Toasts(),
                  c.coins ? std::vector<std::string>{"Earned coins from notification::"} : std::vector<std::string>{})
            << "opened by '" << c.opened << "'";
    }
}

// With an empty list there is no text to draw, so losing the focus must leave the pending list
// empty.
TEST_F(VarnNotificationsTest, NoTextsScheduleNothing) {
    Build({});
    Application::ChangeFocus(false);
    EXPECT_TRUE(LocalNotifications::Pending().empty());
}

TEST_F(VarnNotificationsTest, ScriptedRunPrintsTheSeriesAndTheNetworkSwitch) {
    // This run uses the game's real first scene instead of Build, so the reminders carry the
    // game's own texts.
    game::RegisterGameContent();
    engine->Boot(game::kFirstScene);
    std::ostringstream out;
    const int status = RunScriptText(*engine, R"(wait 5
focus lost
reminders
focus gained
reminders
network off
network on
)",
                                     "reminders.txt", out);
    ASSERT_EQ(status, kScriptPassed) << out.str();
    std::istringstream lines(out.str());
    std::vector<std::string> reminderLines;
    std::vector<std::string> counts;
    // The two prefixes do not overlap: "reminder: " marks a single entry and "reminders: " the
    // total that the command prints. The first total follows the focus loss, the second the
    // return.
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("reminder: ")) reminderLines.push_back(line);
        if (line.starts_with("reminders: ")) counts.push_back(line);
    }
    EXPECT_EQ(counts, (std::vector<std::string>{"reminders: 101", "reminders: 0"}));
    ASSERT_EQ(reminderLines.size(), 101u);
    // Taken from the live object, so the test holds when the game's texts are edited.
    const std::string first = game::VarnNotifications::instance.get()->notifString.front();
    EXPECT_EQ(reminderLines[0], "reminder: +6h " + first);
    EXPECT_EQ(reminderLines[1], "reminder: +12h " + first);
    EXPECT_TRUE(reminderLines[2].starts_with("reminder: +24h ")) << reminderLines[2];
    EXPECT_TRUE(reminderLines[100].starts_with("reminder: +2376h ")) << reminderLines[100];
}

// The lines cover a missing argument, an unknown one and one too many. Each runs as its own
// script, so an earlier refusal cannot hide a later one.
TEST_F(VarnNotificationsTest, ScriptCommandsRefuseBadArguments) {
    for (const char* line : {"network", "network maybe", "focus", "focus away", "reminders now"}) {
        std::ostringstream out;
        EXPECT_EQ(RunScriptText(*engine, line, "bad.txt", out), kScriptError) << line << "\n" << out.str();
    }
}

} // namespace
