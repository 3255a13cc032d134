#pragma once
// A game run opened straight on one of the menu pages, driven by taps on named elements.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace menus_testing {

class MenuPagesTest : public testing_support::EngineTest {
protected:
    // Boots `scene` and lets its first frames run (wake, start, the first entrance frame).
    void Open(const char* scene) {
        game::RegisterGameContent();
        engine->Boot(scene);
        Frames(2);
    }
    // Taps the named element through the pointer path; fails the test when it cannot be tapped.
    engine::TapOutcome Tap(const std::string& name) {
        engine::TapOutcome outcome = engine::UiTestDriver::Tap(*engine, name);
        EXPECT_TRUE(outcome.ok) << "tap " << name << ": " << outcome.error;
        return outcome;
    }
    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
    static bool Visible(const char* name) { return engine::UiTestDriver::IsVisible(name); }
    template <class T> static T* Named(const char* name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

} // namespace menus_testing
