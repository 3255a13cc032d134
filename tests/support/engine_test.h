#pragma once
// Shared test fixture: one Engine per test, with its own temporary data folder.
#include "engine/core/engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

// A fresh temporary folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class EngineTest : public ::testing::Test {
protected:
    // Each test gets an engine with an in-memory store unless it asks for a file store.
    void SetUp() override;
    void TearDown() override;
    void MakeEngine(bool fileStore = false, std::uint32_t seed = 1);

    // Steps `frames` frames of `dt` seconds.
    void Frames(int frames, float dt = 1.f / 60.f);
    void Seconds(float seconds, float dt = 1.f / 60.f) { engine->RunFor(seconds, dt); }

    TempDir dataDir;
    std::unique_ptr<engine::Engine> engine;
};

} // namespace testing_support
