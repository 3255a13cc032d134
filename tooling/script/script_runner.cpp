/*
 * Runs a text script against the engine, one command per line, and stops at the first line that
 * does not pass. RunScript reads the file and RunScriptText hands the text to a Runner, which
 * attaches its observers and signal handlers, runs the lines and detaches again. A line is split
 * into words, matched against the built-in commands and then looked up in the table of registered
 * ones. While the script runs, scene changes, device events, prefs writes and ScriptPrint lines go
 * to the same output as the results, in the order they happen.
 */
#include "tooling/script/script_runner.h"

#include "tooling/script/platform_commands.h"
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/subsystem.h"
#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"

#include <signal.h>

#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

namespace engine {

namespace {

// The fixed step of the frames the runner runs itself, so a script covers the same game time on a
// fast and a slow machine.
constexpr float kFrame = 1.f / 60.f;

// Built on first use, so static initialisers in other source files can register commands in any
// order. Registering a name again replaces its command.
std::map<std::string, ScriptCommandChecked>& Commands() {
    static std::map<std::string, ScriptCommandChecked> commands;
    return commands;
}

// The signal that asked the running script to stop (0: none). Set from the signal handler.
volatile std::sig_atomic_t pendingSignal = 0;

// Does no more than store the number, because printing or locking inside a signal handler can
// deadlock. OnRender and Run look at the value later.
extern "C" void OnStopSignal(int signo) { pendingSignal = signo; }

// Detach restores these by index, so the order here must match previousSignals_, which takes its
// size from this array.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Joins every frame the script runs, whoever steps it (the runner or a command such as "drive"):
// paces it to the wall clock when asked, calls the app's per-frame observer and turns a stop
// signal into a quit so that long commands end too.
class ScriptFrameHook final : public Subsystem {
public:
    // Keeps a pointer, not a copy: the options must live until End. Pacing starts from zero for
    // each script.
    void Begin(const ScriptOptions& options) {
        options_ = &options;
        pacedFrames_ = 0.0;
        pacedSince_ = std::chrono::steady_clock::now();
    }
    // Without options OnRender returns at once, so frames run outside a script are neither paced
    // nor observed.
    void End() { options_ = nullptr; }

    void OnRender() override {
        if (!options_) return;
        Engine& engine = Engine::Current();
        if (options_->afterFrame) options_->afterFrame(engine);
        if (options_->realTime) {
            // The deadline is the start time plus the sum of the frame times, not a sleep per
            // frame. After 60 frames of 1/60 s it is 1 s past the start, and when one frame runs
            // late the next deadlines have already passed, so the sleep returns at once until the
            // script has caught up. Unscaled time keeps the pace when the game slows or pauses its
            // own clock.
            pacedFrames_ += engine.time().unscaledDeltaTime;
            std::this_thread::sleep_until(pacedSince_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                            std::chrono::duration<double>(pacedFrames_)));
        }
        // Comes after the sleep, so a signal that arrives while waiting is seen in this frame and
        // not one frame later.
        if (pendingSignal != 0) engine.RequestQuit();
    }

private:
    const ScriptOptions* options_ = nullptr;
    double pacedFrames_ = 0.0; // seconds of frames run since pacing began
    std::chrono::steady_clock::time_point pacedSince_;
};

// Output sources by name; Attach starts them in name order, whatever the order of registration.
std::map<std::string, ScriptOutputSource>& Sources() {
    static std::map<std::string, ScriptOutputSource> sources;
    return sources;
}

// Null between scripts, which makes ScriptPrint drop its line.
std::ostream* running = nullptr; // the output of the script now running

struct Word {
    std::string text;
    // Lets Rest go back to the line as written, with its quotes and repeated spaces, which text no
    // longer has.
    std::size_t start = 0; // offset of the word in its line
};

// Splits a line into words; "double quotes" keep spaces, \" and \\ escape inside them.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i >= line.size()) break;
        Word w;
        w.start = i;
        // A quote opens a quoted word only at the start of a word. The closing quote ends the word
        // even with no space after it, so "a"b gives the two words a and b.
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // The next character is taken as it stands, so \" does not close the word and \n
                // gives a plain n.
                if (c == '\\' && i < line.size()) c = line[i++];
                w.text += c;
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                w.text += line[i++];
        }
        // Added even when empty, so "" counts as an argument of length zero.
        words.push_back(std::move(w));
    }
    return true;
}

// The rest of the line from word `k`: one quoted word is unquoted, anything else is taken as written.
std::string Rest(std::string_view line, const std::vector<Word>& words, std::size_t k) {
    // Lets a command with no text after its key take the empty string, as prefs-set-string does.
    if (k >= words.size()) return {};
    if (k + 1 == words.size() && line[words[k].start] == '"') return words[k].text;
    // Cut from the line, not joined from the words, so repeated spaces inside the text survive.
    // With two or more words the quotes stay too: "a" "b" is returned with all four.
    std::string_view rest = line.substr(words[k].start);
    while (!rest.empty() && std::isspace(static_cast<unsigned char>(rest.back())))
        rest.remove_suffix(1);
    return std::string(rest);
}

// The whole string must be a number: 1.5s is refused because strtof stops at the s. The finite
// check refuses nan, inf and values too large for a float, such as 1e99. On failure out keeps its
// value.
bool ParseFloat(const std::string& s, float& out) {
    char* end = nullptr;
    const float v = std::strtof(s.c_str(), &end);
    if (s.empty() || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Base 10 throughout: 010 is ten and 0x10 is refused at the x. strtol clamps a number too large
// for a long to the nearest limit, so a caller that needs a narrower range must check it.
bool ParseInt(const std::string& s, long& out) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0') return false;
    out = v;
    return true;
}

// Taken by value because the name is lowered in place, which makes Back and BACK equal. The cast
// to unsigned char is needed since tolower is undefined for negative values.
bool ParseKey(std::string name, KeyCode& out) {
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::map<std::string, KeyCode> keys = {
        {"back", KeyCode::Escape},
        {"escape", KeyCode::Escape},
        {"space", KeyCode::Space},
        {"return", KeyCode::Return},
        {"enter", KeyCode::Return},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"w", KeyCode::W},
        {"a", KeyCode::A},
        {"s", KeyCode::S},
        {"d", KeyCode::D},
        {"c", KeyCode::C},
        {"q", KeyCode::Q},
        {"e", KeyCode::E},
        {"r", KeyCode::R},
        {"p", KeyCode::P},
        {"shift", KeyCode::LeftShift},
        {"f11", KeyCode::F11},
    };
    auto it = keys.find(name);
    if (it == keys.end()) return false;
    out = it->second;
    return true;
}

// A stored value as text with its type, read through the typed facade.
std::string DescribePref(const std::string& key) {
    const PrefsValueKind kind = Prefs::KindOf(key);
    if (kind == PrefsValueKind::missing) return "(missing)";
    if (kind == PrefsValueKind::unreadable) return "(unreadable)";
    // The type is found by probing: each typed read gets a default that stands for "not this
    // type", and the first read to return something else decides. This relies on the getters
    // returning the default for a value of another type.
    const std::string marker = "\x01";
    if (std::string s = Prefs::GetString(key, marker); s != marker) return "\"" + s + "\" (string)";
    constexpr int kNoInt = std::numeric_limits<int>::min();
    if (int i = Prefs::GetInt(key, kNoInt); i != kNoInt) return std::to_string(i) + " (int)";
    const float f = Prefs::GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (!std::isnan(f)) {
        std::ostringstream s;
        s << f << " (float)";
        return s.str();
    }
    // Reached when the int probe returned its own default and the float probe gave NaN: the stored
    // value is the smallest int itself, which the test above cannot tell from "no int".
    return std::to_string(kNoInt) + " (int)";
}

// The stored value as plain text, for comparisons ("" when missing).
std::string PrefText(const std::string& key) {
    std::string d = DescribePref(key);
    if (d == "(missing)") return {};
    // Searches from the end because a string may hold " (" itself: "a (b)" (string) is cut to "a
    // (b)" and then loses its quotes. Floats keep the stream's six significant digits, so 1234567
    // compares as 1.23457e+06.
    const auto paren = d.rfind(" (");
    d = d.substr(0, paren);
    if (d.size() >= 2 && d.front() == '"') d = d.substr(1, d.size() - 2);
    return d;
}

// Prefers a text on an active object and falls back to the first inactive one, so a hidden text
// can still be checked.
Text* FindText(std::string_view name) {
    Text* inactive = nullptr;
    for (Transform* t : GameObject::FindObjectsOfType<Transform>(true)) {
        GameObject* o = t->gameObject();
        // An object already marked for destruction may still be listed, and would hide its
        // replacement of the same name.
        if (o->name != name || o->destroyRequested()) continue;
        Text* text = o->GetComponent<Text>();
        // The name may belong to a parent, such as a button with its label on a child.
        if (!text) text = o->GetComponentInChildren<Text>(true);
        if (!text) continue;
        if (o->activeInHierarchy()) return text;
        if (!inactive) inactive = text;
    }
    return inactive;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Holds the state of one script run. The engine, output and options are references and must
// outlive it.
class Runner {
public:
    Runner(Engine& engine, std::ostream& out, const ScriptOptions& options)
        : engine_(engine), out_(out), options_(options) {}

    int Run(std::string_view text, std::string_view label) {
        Attach();
        int status = kScriptPassed;
        std::size_t lineNumber = 0;
        int commands = 0;
        std::size_t pos = 0;
        // A pos one past the end means the last line is done. A text ending in a newline gives one
        // more, empty line, which is skipped; an empty text passes with 0 commands.
        while (pos <= text.size() && status == kScriptPassed) {
            const std::size_t eol = text.find('\n', pos);
            std::string_view line =
                text.substr(pos, eol == std::string_view::npos ? std::string_view::npos : eol - pos);
            pos = eol == std::string_view::npos ? text.size() + 1 : eol + 1;
            ++lineNumber;
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            std::size_t first = 0;
            while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first])))
                ++first;
            // Blank lines and comments count towards the line number but not towards the commands.
            if (first == line.size() || line[first] == '#') continue;
            line_ = lineNumber;
            label_ = label;
            status = RunLine(line);
            ++commands;
            // Tested before the quit, because the frame hook turns a signal into a quit and the
            // script would otherwise seem to have ended by the game's choice. It also replaces the
            // status of a command that failed meanwhile.
            if (pendingSignal != 0) {
                out_ << "stopped: signal " << pendingSignal << " at line " << lineNumber << "\n";
                status = kScriptInterrupted + pendingSignal;
                break;
            }
            // A quit by the game is no failure: the lines left are not run, the status stays
            // passed and the summary is still printed.
            if (status == kScriptPassed && engine_.QuitRequested()) {
                out_ << "stopped: the game quit at line " << lineNumber << "\n";
                break;
            }
        }
        if (status == kScriptPassed) out_ << "passed: " << commands << " commands\n";
        Detach();
        return status;
    }

private:
    // For an outcome that differs from what the script asked for; Error is for a line that cannot
    // be carried out as written.
    int Fail(const std::string& what) {
        out_ << label_ << ":" << line_ << ": FAILED " << what << "\n";
        return kScriptFailed;
    }
    int Error(const std::string& what) {
        out_ << label_ << ":" << line_ << ": ERROR " << what << "\n";
        return kScriptError;
    }
    // A write the store refused fails the command with the store's reason.
    int RefusedWrite(const std::string& command, const std::string& key) {
        return Fail(command + " " + key + ": not saved: " + Prefs::LastWriteError());
    }

    int Expect(const std::string& command, const std::string& expected, const std::string& found) {
        return Fail(command + ": expected " + expected + ", found " + found);
    }

    // The line must hold at least one word, since words[0] is read unchecked; Run skips blank
    // lines before calling.
    int RunLine(std::string_view line) {
        std::vector<Word> words;
        std::string splitError;
        if (!SplitWords(line, words, splitError)) return Error(splitError);
        const std::string& cmd = words[0].text;
        std::vector<std::string> args;
        for (std::size_t i = 1; i < words.size(); ++i)
            args.push_back(words[i].text);
        // Returns -1 when the count is right and otherwise the status to return, hence the e >= 0
        // tests below.
        auto need = [&](std::size_t n, const char* usage) -> int {
            return args.size() == n ? -1 : Error(std::string("usage: ") + usage);
        };
        auto needAtLeast = [&](std::size_t n, const char* usage) -> int {
            return args.size() >= n ? -1 : Error(std::string("usage: ") + usage);
        };

        if (cmd == "wait") {
            if (int e = need(1, "wait SECONDS"); e >= 0) return e;
            float s = 0.f;
            if (!ParseFloat(args[0], s) || s < 0.f)
                return Error("wait needs a number of seconds, not '" + args[0] + "'");
            engine_.RunFor(s, kFrame);
            return kScriptPassed;
        }
        if (cmd == "frames") {
            if (int e = need(1, "frames N"); e >= 0) return e;
            long n = 0;
            if (!ParseInt(args[0], n) || n < 0) return Error("frames needs a whole number, not '" + args[0] + "'");
            // Looks for a quit before each frame, so a stop signal ends a long count early.
            for (long i = 0; i < n && !engine_.QuitRequested(); ++i)
                engine_.Step(kFrame);
            return kScriptPassed;
        }
        if (cmd == "tap" || cmd == "hold") {
            const bool hold = cmd == "hold";
            if (int e = need(hold ? 2 : 1, hold ? "hold NAME SECONDS" : "tap NAME"); e >= 0) return e;
            float seconds = 0.f;
            if (hold && (!ParseFloat(args[1], seconds) || seconds < 0.f))
                return Error("hold needs a number of seconds, not '" + args[1] + "'");
            const TapOutcome o =
                hold ? UiTestDriver::Hold(engine_, args[0], seconds) : UiTestDriver::Tap(engine_, args[0]);
            // An element that cannot be tapped fails the line, but a press that landed on
            // something else is only reported and still passes.
            if (!o.ok) return Expect(cmd + " " + args[0], "a visible, tappable element", o.error);
            // Say so when a covering element took the press (a lock over a level button).
            if (!o.pressedTarget)
                out_ << cmd << " " << args[0] << ": the press went to "
                     << (o.pressedName.empty() ? std::string("nothing") : Quoted(o.pressedName)) << "\n";
            return kScriptPassed;
        }
        if (cmd == "tap-at") {
            if (int e = need(2, "tap-at X Y"); e >= 0) return e;
            Vector2 p;
            if (!ParseFloat(args[0], p.x) || !ParseFloat(args[1], p.y))
                return Error("tap-at needs two canvas coordinates");
            UiTestDriver::TapAt(engine_, p);
            return kScriptPassed;
        }
        if (cmd == "key" || cmd == "key-down" || cmd == "key-up") {
            if (int e = need(1, "key NAME"); e >= 0) return e;
            KeyCode key{};
            if (!ParseKey(args[0], key)) return Error("unknown key '" + args[0] + "'");
            auto& input = engine_.Service<InputState>();
            if (cmd == "key-up") {
                input.SetKey(key, false);
            } else if (cmd == "key-down") {
                input.SetKey(key, true);
            } else {
                // Down and up fall in separate frames, so the game sees the key held for one full
                // frame and then released. key-down and key-up run no frame, so key-down shift,
                // key d, key-up shift makes a combination.
                input.SetKey(key, true);
                engine_.Step(kFrame);
                input.SetKey(key, false);
                engine_.Step(kFrame);
            }
            return kScriptPassed;
        }
        if (cmd == "expect-scene") {
            if (int e = need(1, "expect-scene NAME"); e >= 0) return e;
            const std::string found = SceneManager::ActiveSceneName();
            return found == args[0] ? kScriptPassed : Expect(cmd, Quoted(args[0]), Quoted(found));
        }
        if (cmd == "expect-visible" || cmd == "expect-hidden") {
            if (int e = need(1, "expect-visible|expect-hidden NAME"); e >= 0) return e;
            const bool want = cmd == "expect-visible";
            const bool visible = UiTestDriver::IsVisible(args[0]);
            if (visible == want) return kScriptPassed;
            return Expect(cmd + " " + args[0], want ? "visible" : "hidden", visible ? "visible" : "hidden");
        }
        if (cmd == "expect-text") {
            if (int e = needAtLeast(2, "expect-text NAME TEXT"); e >= 0) return e;
            // Rest counts the command as word 0, so word 2 is args[1], the start of the text.
            const std::string want = Rest(line, words, 2);
            const Text* text = FindText(args[0]);
            if (!text) return Expect(cmd + " " + args[0], Quoted(want), "no text named " + Quoted(args[0]));
            return text->text == want ? kScriptPassed : Expect(cmd + " " + args[0], Quoted(want), Quoted(text->text));
        }
        if (cmd == "expect-prefs") {
            if (int e = needAtLeast(2, "expect-prefs KEY VALUE"); e >= 0) return e;
            const std::string want = Rest(line, words, 2);
            // PrefText gives "" for a missing key, so without this test an expected "" would pass
            // for a key that does not exist.
            if (!Prefs::HasKey(args[0])) return Expect(cmd + " " + args[0], Quoted(want), "no such key");
            if (Prefs::KindOf(args[0]) == PrefsValueKind::unreadable)
                return Expect(cmd + " " + args[0], Quoted(want), "an unreadable value");
            const std::string found = PrefText(args[0]);
            return found == want ? kScriptPassed : Expect(cmd + " " + args[0], Quoted(want), Quoted(found));
        }
        if (cmd == "prefs-get") {
            if (int e = need(1, "prefs-get KEY"); e >= 0) return e;
            out_ << "prefs-get " << args[0] << " = " << DescribePref(args[0]) << "\n";
            return kScriptPassed;
        }
        if (cmd == "prefs-set-int" || cmd == "prefs-set-float") {
            if (int e = need(2, "prefs-set-int|prefs-set-float KEY VALUE"); e >= 0) return e;
            if (cmd == "prefs-set-int") {
                long v = 0;
                // Checked as a long first, because the cast to int below would silently change a
                // value out of range.
                if (!ParseInt(args[1], v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
                    return Error("prefs-set-int needs a whole number, not '" + args[1] + "'");
                if (!Prefs::SetInt(args[0], static_cast<int>(v))) return RefusedWrite(cmd, args[0]);
            } else {
                float v = 0.f;
                if (!ParseFloat(args[1], v)) return Error("prefs-set-float needs a number, not '" + args[1] + "'");
                if (!Prefs::SetFloat(args[0], v)) return RefusedWrite(cmd, args[0]);
            }
            return kScriptPassed;
        }
        if (cmd == "prefs-set-string") {
            if (int e = needAtLeast(1, "prefs-set-string KEY VALUE"); e >= 0) return e;
            if (!Prefs::SetString(args[0], Rest(line, words, 2))) return RefusedWrite(cmd, args[0]);
            return kScriptPassed;
        }
        if (cmd == "print") {
            out_ << Rest(line, words, 1) << "\n";
            return kScriptPassed;
        }
        // Looked up last, so a registered command with the name of a built-in one is not reached.
        if (auto it = Commands().find(cmd); it != Commands().end()) {
            std::string message;
            switch (it->second(engine_, args, message)) {
            case ScriptResult::passed:
                return kScriptPassed;
            case ScriptResult::error:
                return Error(cmd + ": " + (message.empty() ? std::string("bad arguments") : message));
            case ScriptResult::failed:
                break;
            }
            return Fail(cmd + ": " + (message.empty() ? std::string("failed") : message));
        }
        return Error("unknown command '" + cmd + "'");
    }

    void Attach() {
        // Kept so that Detach can hand ScriptPrint back to the output that was set before.
        previous_ = running;
        running = &out_;
        // Cleared before the handlers go in, so a signal that stopped an earlier script does not
        // stop this one.
        pendingSignal = 0;
        struct sigaction stop {};
        stop.sa_handler = OnStopSignal;
        sigemptyset(&stop.sa_mask);
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &stop, &previousSignals_[i]);
        engine_.Service<ScriptFrameHook>().Begin(options_);
        // This and the callbacks below capture the Runner, so Detach must remove them before it is
        // destroyed.
        SceneManager::SetSceneChangeObserver([this](const std::string& from, const std::string& to) {
            out_ << "scene: " << (from.empty() ? "(start)" : from) << " -> " << to << "\n";
        });
        deviceListener_ = engine_.Service<DeviceService>().AddListener(
            [this](const DeviceEvent& e) { out_ << e.kind << ": " << e.text << "\n"; });
        Prefs::SetWriteObserver([this](std::string_view key, std::string_view value) {
            // A deletion arrives as an empty value, the same as a stored empty string; asking for
            // the key tells them apart.
            if (value.empty() && !Prefs::HasKey(key))
                out_ << "prefs: " << key << " deleted\n";
            else
                out_ << "prefs: " << key << " = " << value << "\n";
        });
        for (auto& [name, source] : Sources()) {
            ScriptEmit emit = [this](std::string_view line) { out_ << line << "\n"; };
            // A source returns the function that stops it, or an empty one when there is nothing
            // to undo.
            if (auto detach = source(engine_, emit)) detachers_.push_back(std::move(detach));
        }
    }

    void Detach() {
        // Stops the sources in reverse, so one that builds on an earlier source ends first.
        for (auto it = detachers_.rbegin(); it != detachers_.rend(); ++it)
            (*it)();
        detachers_.clear();
        Prefs::SetWriteObserver({});
        engine_.Service<DeviceService>().RemoveListener(deviceListener_);
        SceneManager::SetSceneChangeObserver({});
        engine_.Service<ScriptFrameHook>().End();
        for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
            sigaction(kStopSignals[i], &previousSignals_[i], nullptr);
        running = previous_;
    }

    Engine& engine_;
    std::ostream& out_;
    const ScriptOptions& options_;
    struct sigaction previousSignals_[std::size(kStopSignals)]{};
    std::ostream* previous_ = nullptr;
    int deviceListener_ = 0;
    std::vector<std::function<void()>> detachers_;
    std::size_t line_ = 0;
    std::string label_;
};

} // namespace

void RegisterScriptCommand(std::string name, ScriptCommand command) {
    // Wraps a yes-or-no command for the shared table: false becomes failed, so such a command
    // cannot report a bad argument as an error.
    Commands()[std::move(name)] = [command = std::move(command)](Engine& engine, const std::vector<std::string>& args,
                                                                 std::string& message) {
        return command(engine, args, message) ? ScriptResult::passed : ScriptResult::failed;
    };
}

void RegisterScriptCommand(std::string name, ScriptCommandChecked command) {
    Commands()[std::move(name)] = std::move(command);
}

// Attach reads the table once, so a source added while a script runs starts with the next one.
void RegisterScriptOutputSource(std::string name, ScriptOutputSource source) {
    Sources()[std::move(name)] = std::move(source);
}

void ScriptPrint(std::string_view line) {
    if (running) *running << line << "\n";
}

int RunScriptText(Engine& engine, std::string_view text, std::string_view label, std::ostream& out,
                  const ScriptOptions& options) {
    RegisterPlatformScriptCommands();
    Runner runner(engine, out, options);
    return runner.Run(text, label);
}

int RunScript(Engine& engine, const std::filesystem::path& file, std::ostream& out, const ScriptOptions& options) {
    // A folder opens as a stream on Linux and reads as an empty script: refuse anything but a file.
    std::error_code ec;
    // The error code overload returns false for a missing or unreachable path where the other
    // would throw.
    const bool isFile = std::filesystem::is_regular_file(file, ec);
    std::ifstream in;
    if (isFile) in.open(file, std::ios::binary);
    if (!isFile || !in) {
        out << file.string() << ": ERROR cannot read the script"
            << (std::filesystem::is_directory(file, ec) ? " (it is a folder)" : "") << "\n";
        return kScriptError;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the file, not text: inserting an empty file sets the fail bit on text, yet that is a
    // valid script of 0 commands.
    if (in.bad()) {
        out << file.string() << ": ERROR cannot read the script\n";
        return kScriptError;
    }
    return RunScriptText(engine, text.str(), file.string(), out, options);
}

} // namespace engine
