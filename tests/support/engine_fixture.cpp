/*
 * Gives each test an engine over its own temporary folder: SetUp builds a default one, MakeEngine
 * can replace it mid-test, and Frames steps whichever is current.
 */
#include "engine/base/log.h"
#include "tests/support/engine_test.h"

#include <unistd.h>

#include <atomic>
#include <chrono>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    // The counter keeps two folders of one process apart even when both are made in the same clock
    // tick.
    path_ = std::filesystem::temp_directory_path() / ("herodrive-test-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(stamp) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

void EngineTest::SetUp() {
    engine::SetLogQuiet(true);
    MakeEngine();
}

void EngineTest::TearDown() { engine.reset(); }

void EngineTest::MakeEngine(bool fileStore, std::uint32_t seed) {
    // The old engine goes before its successor is built, so the two never share the folder.
    engine.reset();
    engine::EngineOptions options;
    options.dataDir = dataDir.path();
    options.inMemoryStore = !fileStore;
    options.seed = seed;
    engine = std::make_unique<engine::Engine>(options);
}

void EngineTest::Frames(int frames, float dt) {
    for (int i = 0; i < frames; ++i)
        engine->Step(dt);
}

} // namespace testing_support
