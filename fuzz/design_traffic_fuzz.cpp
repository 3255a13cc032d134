// assets/traffic.json as the fuzzer writes it: the test drive is built and driven a few frames,
// and every traffic car template (drawn at random in play) is built once.
#include "fuzz/fuzz_support.h"

#include "engine/core/game_object.h"
#include "game/driving/traffic/create_ai_players.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::UseDesignFile("traffic.json", data, size);
    auto engine = fuzz::QuietEngine();
    engine->Boot("TrafficTest");
    for (int n = 1; n <= game::CreateAIplayers::kTemplateCount; ++n)
        engine::Instantiate(game::CreateAIplayers::kTemplatePrefix + std::to_string(n),
                            engine::Vector3(0.f, 1.f, 10.f * static_cast<float>(n)),
                            engine::Quaternion(1.f, 0.f, 0.f, 0.f));
    for (int i = 0; i < 5; ++i)
        engine->Step(1.f / 60.f);
    return 0;
}
