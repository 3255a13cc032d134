// Cost of one durable preference write: SetInt on a real file, committed and synced before it returns.
#include "engine/store/prefs.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// Opens a store in a fresh temporary folder, times consecutive writes to one key, reads the last
// value back as a check and finally deletes the folder.
void BM_DurableSetInt(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "herodrive-prefs-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        state.SkipWithError("cannot create a temp folder");
        return;
    }
    const fs::path dir = pattern;
    {
        // The inner block lets go of the store before its folder is removed.
        auto store = engine::PrefsStore::Open(dir);
        // An empty path marks a store without a file, whose timings would say nothing about
        // syncing.
        if (store->path().empty()) {
            state.SkipWithError("the store fell back to memory");
        } else {
            int coins = 0;
            for (auto _ : state)
                store->SetInt("coins", ++coins);
            if (store->GetInt("coins") != coins) state.SkipWithError("the last write was not kept");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_DurableSetInt)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
