#pragma once
// One-line developer log ("[store] moved a damaged file aside …"). Lines carry no behaviour;
// listeners (the script runner, tests) may watch them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Writes "[tag] message" to standard error and to every listener.
void Log(std::string_view tag, std::string_view message);

using LogListener = std::function<void(std::string_view tag, std::string_view message)>;
// Adds a listener; returns an id for RemoveLogListener.
int AddLogListener(LogListener listener);
void RemoveLogListener(int id);
// Silences standard error output (listeners still hear every line); tests use it to keep output short.
void SetLogQuiet(bool quiet);

} // namespace engine
