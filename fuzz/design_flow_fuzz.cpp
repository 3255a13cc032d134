// assets/flow.json as the fuzzer writes it: the start-up flow runs from the splash for a few
// seconds of game time (its waits and next scenes come from the file).
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseDesignFile("flow.json", data, size);
    auto engine = fuzz::QuietEngine();
    engine->Boot("Splash");
    engine->RunFor(6.f);
    return 0;
}
