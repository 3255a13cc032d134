#pragma once
// A game run from the hub's first scene with a pinned clock, driven by taps on named elements:
// the pages of the rewards as a player meets them.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/device/clock.h"
#include "engine/device/device.h"
#include "engine/store/prefs.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <string>

namespace rewards_testing {

class RewardsTest : public testing_support::EngineTest {
protected:
    // Boots the hub's first scene with the clock at 2026-12-24 09:00 UTC; a returning player
    // (welcome gift taken) moves on to the menu.
    void StartGame(bool returningPlayer = true) {
        if (returningPlayer) testing_support::MarkWelcomeBonusClaimed();
        clock().SetFixedOffset(0);
        clock().SetLocalNow(*engine::Clock::ParseIso("2026-12-24T09:00:00"));
        game::RegisterGameContent();
        engine->Boot("Boot");
        Frames(2);
    }
    engine::ClockService& clock() { return engine->Service<engine::ClockService>(); }
    void Advance(const char* duration) { clock().Advance(*engine::Clock::ParseDuration(duration)); }
    // Opens a scene directly (as the loading page would) and runs its first frames.
    void Open(const char* scene) {
        engine::SceneManager::LoadScene(scene);
        Frames(3);
    }
    engine::TapOutcome Tap(const std::string& name) {
        engine::TapOutcome outcome = engine::UiTestDriver::Tap(*engine, name);
        EXPECT_TRUE(outcome.ok) << "tap " << name << ": " << outcome.error;
        EXPECT_TRUE(outcome.ok && outcome.pressedTarget)
            << "tap " << name << ": the press went to " << outcome.pressedName;
        return outcome;
    }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    static bool Visible(const std::string& name) { return engine::UiTestDriver::IsVisible(name); }
    static int Coins() { return engine::Prefs::GetInt("coins", 0); }
    std::string LastToast() {
        const auto& events = engine->Service<engine::DeviceService>().events();
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == "toast") return it->text;
        return {};
    }
    int ToastCount() {
        int n = 0;
        for (const auto& e : engine->Service<engine::DeviceService>().events())
            n += e.kind == "toast";
        return n;
    }
};

} // namespace rewards_testing
