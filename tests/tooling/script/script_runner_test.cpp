// Scripted play against two small scenes: taps, keys, waits, expectations, store access, the
// "what happened" lines, and the failures a script can end with.
#include "tooling/script/script_runner.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace engine;

namespace {

// Both anchors sit on the parent's (0, 0) corner, so centre is an offset from that corner and not
// from the middle of the canvas. The handler is moved into the button's listener list.
GameObject* MakeButton(const char* name, GameObject* parent, Vector2 centre, std::function<void()> onClick) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.f, 0.f};
    rt->anchoredPosition = centre;
    rt->sizeDelta = {200.f, 80.f};
    go->AddComponent<Image>();
    go->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    return go;
}

// Shows the stored coins; the gift button adds 100 and says so.
class CoinsLabel : public Component {
public:
    // Refresh uses the Text on the same object without a null check, so an object that carries
    // this component needs a Text as well. The stored value is read once at start. A later change
    // to the store shows only after another call to Refresh.
    void Start() override { Refresh(); }
    void Refresh() { GetComponent<Text>()->text = std::to_string(Prefs::GetInt("coins")); }
};

// The back key opens the publisher's page.
class BackWatcher : public Component {
public:
    void Update() override {
        if (Input::BackPressed()) Device::OpenURL("https://example.com/more");
    }
};

// Registers two scene builders that lead to each other: PlayBtn loads ScriptLevels and BackBtn
// loads ScriptMenu. The scripts find objects by the names given here, so renaming one means
// changing the scripts and the expected messages too.
void RegisterScenes() {
    SceneManager::Register("ScriptMenu", [] {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<BackWatcher>();
        auto* coins = GameObject::Create("CoinsText", canvas);
        coins->AddComponent<RectTransform>();
        coins->AddComponent<Text>();
        auto* label = coins->AddComponent<CoinsLabel>();
        MakeButton("PlayBtn", canvas, {960.f, 540.f}, [] { SceneManager::LoadScene("ScriptLevels"); });
        MakeButton("ShareBtn", canvas, {960.f, 300.f}, [] { Device::ShareText("Try Hero Drive"); });
        // The click handler keeps a handle instead of the raw pointer, because the label belongs
        // to the scene and the handler must notice when it is gone. That is why the handler tests
        // get() before it calls Refresh.
        Ref<CoinsLabel> labelRef(label);
        MakeButton("GiftBtn", canvas, {960.f, 800.f}, [labelRef] {
            // The store is written before the toast is shown, and the expected output below relies
            // on that order: "prefs: coins = 350" comes before the toast line. With no stored
            // coins the sum starts at 0, so one tap gives 100.
            Prefs::SetInt("coins", Prefs::GetInt("coins") + 100);
            Device::ShowToast("100 Coins added Successfully.");
            if (CoinsLabel* l = labelRef.get()) l->Refresh();
        });
        // Built inactive on purpose: it is the target for expect-hidden and for the tap that has
        // to be refused.
        MakeButton("SecretBtn", canvas, {200.f, 200.f}, [] {})->SetActive(false);
    });
    SceneManager::Register("ScriptLevels", [] {
        auto* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto* title = GameObject::Create("Title", canvas);
        title->AddComponent<RectTransform>();
        title->AddComponent<Text>()->text = "Select a level";
        MakeButton("BackBtn", canvas, {100.f, 1000.f}, [] { SceneManager::LoadScene("ScriptMenu"); });
    });
}

class ScriptRunnerTest : public testing_support::EngineTest {
protected:
    // The base set-up comes first, as the engine used here comes from it. The scenes have to be
    // registered before Boot can start one by name.
    void SetUp() override {
        EngineTest::SetUp();
        RegisterScenes();
        engine->Boot("ScriptMenu");
    }
    // Empties the log first, so a test can run several scripts and compare each output alone. It
    // does not boot the engine again, so the scene and the store carry over from one script to the
    // next. The name play.txt is what failure messages begin with.
    int Run(const std::string& script) {
        out.str({});
        return RunScriptText(*engine, script, "play.txt", out);
    }
    std::ostringstream out;
};

TEST_F(ScriptRunnerTest, APassingScriptPrintsWhatHappenedAndExitsZero) {
    // The script has 19 commands; the comment line and the blank line are not counted. Setting
    // coins to 250 leaves the label at 0, as nothing refreshes it until GiftBtn is tapped, which
    // makes it 250 + 100 = 350. The quotes keep "Select a level" together as one expected text.
    const int status = Run(R"(# the menu, a gift and the level page
frames 2
expect-scene ScriptMenu
expect-text CoinsText 0
prefs-set-int coins 250
tap GiftBtn
expect-text CoinsText 350
tap ShareBtn
tap ShareSheet_CloseBtn
key back
expect-hidden SecretBtn
expect-visible PlayBtn

tap PlayBtn
expect-scene ScriptLevels
expect-text Title "Select a level"
wait 0.5
tap BackBtn
expect-scene ScriptMenu
prefs-get coins
print done
)");
    EXPECT_EQ(status, kScriptPassed) << out.str();
    // Expectations that hold, taps and waits print nothing of their own. Lines appear only for
    // what happened in the game and for prefs-get, print and the closing count. The whole text is
    // compared, so an extra, missing or reordered line fails the test.
    const std::string expected = "prefs: coins = 250\n"
                                 "prefs: coins = 350\n"
                                 "toast: 100 Coins added Successfully.\n"
                                 "share: Try Hero Drive\n"
                                 "url: https://example.com/more\n"
                                 "scene: ScriptMenu -> ScriptLevels\n"
                                 "scene: ScriptLevels -> ScriptMenu\n"
                                 "prefs-get coins = 350 (int)\n"
                                 "done\n"
                                 "passed: 19 commands\n";
    EXPECT_EQ(out.str(), expected);
}

TEST_F(ScriptRunnerTest, AFailingExpectationNamesItsLineWhatWasExpectedAndWhatWasFoundThenStops) {
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\n\nexpect-scene ScriptLevels\ntap GiftBtn\n",
         "play.txt:3: FAILED expect-scene: expected \"ScriptLevels\", found \"ScriptMenu\"\n"},
        {"frames 1\nexpect-text CoinsText 100\ntap GiftBtn\n",
         "play.txt:2: FAILED expect-text CoinsText: expected \"100\", found \"0\"\n"},
        {"expect-hidden PlayBtn\ntap GiftBtn\n",
         "play.txt:1: FAILED expect-hidden PlayBtn: expected hidden, found visible\n"},
        {"# a hidden button cannot be tapped\ntap SecretBtn\ntap GiftBtn\n",
         "play.txt:2: FAILED tap SecretBtn: expected a visible, tappable element, found 'SecretBtn' is not active\n"},
        {"expect-prefs coins 5\ntap GiftBtn\n",
         "play.txt:1: FAILED expect-prefs coins: expected \"5\", found no such key\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), kScriptFailed) << c.script;
        EXPECT_EQ(out.str(), c.message) << "the script stops at the failure: nothing after it runs";
        // In these scripts only GiftBtn writes coins, so a missing key proves that the last tap
        // never ran. It also keeps the cases independent, since the next one starts with the same
        // empty store.
        EXPECT_FALSE(Prefs::HasKey("coins")) << c.script;
    }
}

TEST_F(ScriptRunnerTest, ScriptErrorsNameTheirLineAndExitTwo) {
    // These lines cannot be carried out as written, so they report ERROR and not FAILED. Numbers
    // are read strictly: 1.5 is refused for a whole number instead of being cut to 1.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\njump PlayBtn\ntap GiftBtn\n", "play.txt:2: ERROR unknown command 'jump'\n"},
        {"wait soon\n", "play.txt:1: ERROR wait needs a number of seconds, not 'soon'\n"},
        {"frames 1 2\n", "play.txt:1: ERROR usage: frames N\n"},
        {"key hyperspace\n", "play.txt:1: ERROR unknown key 'hyperspace'\n"},
        {"tap \"PlayBtn\n", "play.txt:1: ERROR unclosed quote\n"},
        {"prefs-set-int coins 1.5\n", "play.txt:1: ERROR prefs-set-int needs a whole number, not '1.5'\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run(c.script), kScriptError) << c.script;
        EXPECT_EQ(out.str(), c.message);
    }
    // One check after the loop is enough, because coins would stay in the store if either the tap
    // after the unknown command or the refused prefs-set-int had taken effect.
    EXPECT_FALSE(Prefs::HasKey("coins"));
}

TEST_F(ScriptRunnerTest, RunScriptReadsAFileAndReportsAMissingOne) {
    const auto file = dataDir.path() / "flow.txt";
    // The lines end in a carriage return and a line feed. If the carriage return stayed on the
    // argument, no button or scene name would match. The temporary stream closes at the end of the
    // statement, so the file is complete before it is read.
    std::ofstream(file) << "tap PlayBtn\r\nexpect-scene ScriptLevels\r\n";
    std::ostringstream log;
    EXPECT_EQ(RunScript(*engine, file, log), kScriptPassed) << log.str();
    EXPECT_EQ(log.str(), "scene: ScriptMenu -> ScriptLevels\npassed: 2 commands\n");
    std::ostringstream missing;
    EXPECT_EQ(RunScript(*engine, dataDir.path() / "none.txt", missing), kScriptError);
    EXPECT_NE(missing.str().find("cannot read the script"), std::string::npos) << missing.str();
}

TEST_F(ScriptRunnerTest, AFolderIsNoScriptAndFailuresNameTheFileAsGiven) {
    std::ostringstream folder;
    EXPECT_EQ(RunScript(*engine, dataDir.path(), folder), kScriptError) << "a folder reads as an empty script";
    EXPECT_EQ(folder.str(), dataDir.path().string() + ": ERROR cannot read the script (it is a folder)\n");

    std::filesystem::create_directories(dataDir.path() / "qa");
    const auto file = dataDir.path() / "qa" / "levels.txt";
    std::ofstream(file) << "expect-scene ScriptLevels\n";
    std::ostringstream log;
    EXPECT_EQ(RunScript(*engine, file, log), kScriptFailed);
    // Searching backwards from position 0 can only match at the start, so this tests that the log
    // begins with the full path, folder included, followed by the line number.
    EXPECT_EQ(log.str().rfind(file.string() + ":1: FAILED", 0), 0u) << log.str();
}

TEST_F(ScriptRunnerTest, CheckedCommandsTellABadLineFromAFailedCheck) {
    // A checked command answers with three results where a plain one has only true and false. This
    // one just looks the scene up and never loads it, so the passing case prints no scene line.
    RegisterScriptCommand("jump-to",
                          ScriptCommandChecked([](Engine&, const std::vector<std::string>& args, std::string& message) {
                              if (args.size() != 1) {
                                  message = "usage: jump-to SCENE";
                                  return ScriptResult::error;
                              }
                              // The line is well formed here and only the game's state disagrees,
                              // so the result is failed. A wrong number of arguments is an error
                              // in the script itself.
                              if (!SceneManager::Exists(args[0])) {
                                  message = "no scene " + args[0];
                                  return ScriptResult::failed;
                              }
                              return ScriptResult::passed;
                          }));
    const struct {
        const char* script;
        int status;
        const char* output;
    } cases[] = {
        {"jump-to ScriptLevels\n", kScriptPassed, "passed: 1 commands\n"},
        {"jump-to\n", kScriptError, "play.txt:1: ERROR jump-to: usage: jump-to SCENE\n"},
        {"jump-to Moon\n", kScriptFailed, "play.txt:1: FAILED jump-to: no scene Moon\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.script), c.status) << c.script;
        EXPECT_EQ(out.str(), c.output) << c.script;
    }
}

TEST_F(ScriptRunnerTest, AStopSignalEndsTheRunWithoutAPass) {
    // The signal arrives in the middle of a long command: the command's frames stop, the run says so.
    int framesAfterSignal = 0;
    // The handler refers to a local counter, so the command must not run after this test has
    // ended. raise returns only once the signal has been handled, which works because the runner
    // has replaced the default action of ending the process. The limit of 600 frames keeps the
    // loop finite if the quit request never comes.
    RegisterScriptCommand("long-drive", [&](Engine& e, const std::vector<std::string>&, std::string&) {
        std::raise(SIGTERM);
        for (int i = 0; i < 600 && !e.QuitRequested(); ++i) {
            e.Step(1.f / 60.f);
            ++framesAfterSignal;
        }
        return true;
    });
    // The command returns true, yet the run does not pass and the third line is not reached. The
    // status carries the signal number on top of the base value.
    EXPECT_EQ(Run("frames 1\nlong-drive\nframes 1\n"), kScriptInterrupted + SIGTERM);
    EXPECT_EQ(out.str(), "stopped: signal 15 at line 2\n");
    EXPECT_EQ(framesAfterSignal, 1) << "the frame after the signal asks the game to quit";
}

TEST_F(ScriptRunnerTest, EveryFrameOfARunIsSeenAndARealTimeRunKeepsToTheClock) {
    int seen = 0;
    ScriptOptions options;
    options.afterFrame = [&](Engine&) { ++seen; };
    RegisterScriptCommand("coast", [](Engine& e, const std::vector<std::string>&, std::string&) {
        e.RunFor(0.25f); // a command that steps frames itself, as "drive" does
        return true;
    });
    EXPECT_EQ(RunScriptText(*engine, "frames 3\ncoast\n", "watch.txt", out, options), kScriptPassed) << out.str();
    // Three frames come from the first command and 0.25 s at 60 frames a second gives 15 more, 18
    // in all. The check has to stay ahead of the second run, which uses the same options and goes
    // on counting.
    EXPECT_EQ(seen, 3 + 15);

    options.realTime = true;
    const auto start = std::chrono::steady_clock::now();
    // Only a lower bound is checked, with 0.05 s of slack, so a slow machine cannot fail the test.
    EXPECT_EQ(RunScriptText(*engine, "wait 0.5\n", "watch.txt", out, options), kScriptPassed);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(wall, 0.45) << "half a second of game time may not pass faster than the wall clock";
}

TEST_F(ScriptRunnerTest, StoreValuesKeepTheirTypes) {
    // The name holds two spaces. The last line gives it without quotes and must still match, so
    // the value cannot be rebuilt by joining words with single spaces. Reading a missing key is
    // reported but is not a failure.
    EXPECT_EQ(Run("prefs-set-float speed 2.5\nprefs-set-string playername \"Ann  Lee\"\nprefs-get speed\n"
                  "prefs-get playername\nprefs-get nothing\nexpect-prefs playername Ann  Lee\n"),
              kScriptPassed)
        << out.str();
    EXPECT_EQ(out.str(), "prefs: speed = 2.5\n"
                         "prefs: playername = Ann  Lee\n"
                         "prefs-get speed = 2.5 (float)\n"
                         "prefs-get playername = \"Ann  Lee\" (string)\n"
                         "prefs-get nothing = (missing)\n"
                         "passed: 6 commands\n");
    EXPECT_EQ(Prefs::GetString("playername"), "Ann  Lee");
}

TEST_F(ScriptRunnerTest, RegisteredCommandsAndOutputSourcesJoinTheLanguage) {
    int shown = 0;
    ScriptEmit advertLine;
    // A source receives the emit function when a run starts and returns the function that detaches
    // it. Clearing advertLine there lets the test see that the runner really called it.
    RegisterScriptOutputSource("test-adverts", [&](Engine&, ScriptEmit emit) {
        advertLine = emit;
        return std::function<void()>([&] { advertLine = nullptr; });
    });
    RegisterScriptCommand("show-advert", [&](Engine&, const std::vector<std::string>& args, std::string& error) {
        if (args.size() != 1) {
            error = "needs a kind";
            return false;
        }
        ++shown;
        // advertLine is filled only between attach and detach, so it is tested before the call.
        if (advertLine) advertLine("advert: " + args[0]);
        return true;
    });
    // The second line has no argument, so the handler returns false before it counts. A plain
    // command has no way to report an error result, so even a usage mistake ends as FAILED.
    EXPECT_EQ(Run("show-advert interstitial\nshow-advert\n"), kScriptFailed);
    EXPECT_EQ(out.str(), "advert: interstitial\nplay.txt:2: FAILED show-advert: needs a kind\n");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(advertLine) << "the output source was detached when the script ended";
    // The first source refers to this test's locals, so the name is registered again with one that
    // captures nothing.
    RegisterScriptOutputSource("test-adverts", [](Engine&, ScriptEmit) { return std::function<void()>(); });
}

TEST_F(ScriptRunnerTest, TheRunnerLetsGoOfItsObserversWhenItEnds) {
    Run("frames 1\n");
    out.str({});
    // During a run these three actions would print a prefs, a toast and a scene line, one for each
    // kind of observer. The frame that follows lets the scene change take place before the log is
    // checked.
    Prefs::SetInt("coins", 7);
    Device::ShowToast("after");
    SceneManager::LoadScene("ScriptLevels");
    Frames(1);
    EXPECT_EQ(out.str(), "") << "nothing is printed outside a script run";
}

} // namespace
