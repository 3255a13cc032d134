#pragma once
// Scripted play: runs a line-based script of taps, waits, keys and expectations against a booted
// engine (`herodrive --headless --script FILE`), printing one line per thing that happened —
// scene changes, toasts, opened addresses, shares, store writes, adverts. The language is
// described in README.md under "Scripted play".
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// Exit statuses of RunScript.
inline constexpr int kScriptPassed = 0;
inline constexpr int kScriptFailed = 1; // an expectation (or a command's check) failed
inline constexpr int kScriptError = 2;  // the script itself is wrong: unknown command, bad arguments, no file
// A run ended by a signal (Ctrl+C, a kill) returns this plus the signal's number, as a shell would.
inline constexpr int kScriptInterrupted = 128;

// What a command made of its line: done, a failed check (status 1), or a mistake in the line
// itself such as missing or malformed arguments (status 2, like the built-in commands).
enum class ScriptResult { passed, failed, error };

// A command a later part of the game adds ("drive", "teleport-to", advert outcomes, clock
// travel). It receives the words after its name; returning false fails the script (status 1)
// with `error` as the reason.
using ScriptCommand = std::function<bool(Engine&, const std::vector<std::string>& args, std::string& error)>;
// Adds (or replaces) a command for every later script run; built-in commands keep their meaning.
void RegisterScriptCommand(std::string name, ScriptCommand command);
// The same for a command that tells a failed check from a bad line; `message` explains either.
using ScriptCommandChecked =
    std::function<ScriptResult(Engine&, const std::vector<std::string>& args, std::string& message)>;
void RegisterScriptCommand(std::string name, ScriptCommandChecked command);

// A source of "what happened" lines the runner does not know itself (the adverts package): it is
// attached when a script starts, writes lines through `emit`, and returns how to detach it.
using ScriptEmit = std::function<void(std::string_view line)>;
using ScriptOutputSource = std::function<std::function<void()>(Engine&, ScriptEmit emit)>;
// Adds (or replaces) a named output source for every later script run.
void RegisterScriptOutputSource(std::string name, ScriptOutputSource source);
// Writes a line to the running script's output (for commands); nothing when no script runs.
void ScriptPrint(std::string_view line);

// How a script run is paced and watched.
struct ScriptOptions {
    // Runs frames no faster than the wall clock, so a tester can watch a windowed run.
    bool realTime = false;
    // Called after every frame the run steps (the app takes its screenshot from here).
    std::function<void(Engine&)> afterFrame;
};

// Runs the script file to its end, the first failure, a quit of the game or a signal. Returns 0
// when every line passed, 1 when an expectation failed (the line, what was expected and what was
// found are printed), 2 for a script error (named with its line) or a file that cannot be read
// (a folder included), kScriptInterrupted + the signal's number when SIGINT, SIGTERM or SIGHUP
// ended it. Messages name the file as given.
int RunScript(Engine& engine, const std::filesystem::path& file, std::ostream& out, const ScriptOptions& options = {});
// The same for a script held in memory; `label` names it in messages.
int RunScriptText(Engine& engine, std::string_view text, std::string_view label, std::ostream& out,
                  const ScriptOptions& options = {});

} // namespace engine
