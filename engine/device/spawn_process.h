#pragma once
// Starting outside programs the way the desktop expects: argument by argument, with no shell
// in between, and without waiting for them.
#include <string>
#include <vector>

namespace engine {

// Starts argv[0] (looked up in PATH) with standard input and output on /dev/null. Returns the
// process id, or -1 when it could not start. The caller reaps it (ReapFinished).
int SpawnDetached(const std::vector<std::string>& argv);
// Removes the finished ones from `pids` (so none lingers as a zombie); never waits.
void ReapFinished(std::vector<int>& pids);
// Whether an executable of that name is found in PATH.
bool FindInPath(const std::string& name);

} // namespace engine
