#pragma once
// A fixture for the garage pages: the game's scenes on a fresh engine, taps through the real
// pointer path, and the click counter of the run's sound manager.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/store/prefs.h"
#include "engine/ui/text.h"
#include "game/scenes/game_scenes.h"
#include "game/state/sound_manager.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>

namespace garage_test {

class GaragePage : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::RegisterGameContent();
    }

    // Opens `scene` and lets the page start and its entrance settle.
    void Open(const std::string& scene) {
        if (engine::SceneManager::ActiveSceneName().empty()) {
            engine->Boot(scene);
        } else {
            engine::SceneManager::LoadScene(scene);
            Frames(1);
        }
        Seconds(1.f);
    }

    // Taps the named element; fails the test when nothing by that name can be tapped.
    void Tap(const std::string& name) {
        const engine::TapOutcome tap = engine::UiTestDriver::Tap(*engine, name);
        ASSERT_TRUE(tap.ok) << "tap " << name << ": " << tap.error;
        ASSERT_TRUE(tap.pressedTarget) << "tap " << name << ": the press went to " << tap.pressedName;
    }

    static bool Visible(const std::string& name) { return engine::UiTestDriver::IsVisible(name); }

    static std::string TextOf(const std::string& name) {
        engine::GameObject* o = engine::GameObject::Find(name);
        const engine::Text* text = o ? o->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text named " + name + ")";
    }

    // Clicks the sound manager has started so far.
    static unsigned Clicks() {
        game::SoundManager* manager = game::SoundManager::instance->get();
        return manager && manager->Sound_Button ? manager->Sound_Button->playCount() : 0u;
    }

    static std::string Scene() { return engine::SceneManager::ActiveSceneName(); }
};

} // namespace garage_test
