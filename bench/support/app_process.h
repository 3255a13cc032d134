#pragma once
// Helpers of the benches that run the real herodrive binary from outside, as a player starts it:
// where the binary is, the display and drivers it runs on, a returning player's data folder, the
// process with its output on a pipe, and min/median/max counters.
#include <benchmark/benchmark.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench_support {

// build/app/herodrive beside this bench's build/bench folder.
std::filesystem::path AppBinary();
// Mesa's software renderer and SDL's silent audio; SDL's offscreen driver when there is no DISPLAY.
void UseSoftwareDisplay();
// A fresh folder under the temporary directory holding a returning player's store (terms accepted,
// welcome gift taken), so nothing stops the flow on the way to the menu.
std::filesystem::path ReturningPlayerDir(const std::string& name);
// Starts `app` with `args`, its standard output and error into a pipe; the pid (-1 when it could
// not start) and the pipe's read end.
pid_t StartApp(const std::filesystem::path& app, const std::vector<std::string>& args, int& readEnd);
// Writes min, median and max of `values` as counters named prefix_min, _median, _max.
void Spread(benchmark::State& state, const std::string& prefix, std::vector<double> values);

} // namespace bench_support
