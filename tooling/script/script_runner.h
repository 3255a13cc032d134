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

// A command a later part of the game adds ("drive", "teleport-to", advert outcomes, clock
// travel). It receives the words after its name; returning false fails the script (status 1)
// with `error` as the reason.
using ScriptCommand = std::function<bool(Engine&, const std::vector<std::string>& args, std::string& error)>;
// Adds (or replaces) a command for every later script run; built-in commands keep their meaning.
void RegisterScriptCommand(std::string name, ScriptCommand command);

// A source of "what happened" lines the runner does not know itself (the adverts package): it is
// attached when a script starts, writes lines through `emit`, and returns how to detach it.
using ScriptEmit = std::function<void(std::string_view line)>;
using ScriptOutputSource = std::function<std::function<void()>(Engine&, ScriptEmit emit)>;
// Adds (or replaces) a named output source for every later script run.
void RegisterScriptOutputSource(std::string name, ScriptOutputSource source);
// Writes a line to the running script's output (for commands); nothing when no script runs.
void ScriptPrint(std::string_view line);

// Runs the script file to its end, the first failure or a quit of the game. Returns 0 when every
// line passed, 1 when an expectation failed (the line, what was expected and what was found are
// printed), 2 for a script error (named with its line) or a file that cannot be read.
int RunScript(Engine& engine, const std::filesystem::path& file, std::ostream& out);
// The same for a script held in memory; `label` names it in messages.
int RunScriptText(Engine& engine, std::string_view text, std::string_view label, std::ostream& out);

} // namespace engine
