#pragma once
// A booted game for the result pages' tests: the hub, the more-games component and the sound
// manager of the start-up scene are up (the menu has opened), and a test opens a result page
// after a drive of its choosing, then presses its buttons the way a player does.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/scene_manager.h"
#include "engine/device/device.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums_manager.h"
#include "tests/support/engine_test.h"
#include "tests/support/returning_player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace results_test {

using Mode = game::ModeSelectManager::ModeType;

inline const char* ModeName(Mode mode) {
    switch (mode) {
    case Mode::freeRoam:
        return "freeRoam";
    case Mode::Levels:
        return "Levels";
    case Mode::multiplayer:
        return "multiplayer";
    case Mode::specialEvent:
        return "specialEvent";
    }
    return "?";
}

class ResultPageTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        BootToMenu();
    }
    // A fresh run up to the menu (the hub moves on from its scene after its loading time).
    void BootToMenu(std::uint32_t seed = 1) {
        MakeEngine(false, seed);
        testing_support::MarkWelcomeBonusClaimed(); // a first run stops at the welcome gift
        game::RegisterGameContent();
        engine->Boot("Boot");
        Seconds(2.f);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "MenuScene");
    }
    // Opens `scene` as after a drive in `mode` of career level `level`, and lets the page's
    // entrance finish.
    void Open(const std::string& scene, Mode mode, int level = 1) {
        game::ModeSelectManager::modetype = mode;
        game::GameEnumsManager::currentLevelNumber = level;
        toastsBefore_ = Toasts().size();
        engine::SceneManager::LoadScene(scene);
        Frames(2);
        ASSERT_EQ(engine::SceneManager::ActiveSceneName(), scene);
        Seconds(1.5f);
    }
    // A press of the named button: a tap through the pointer path when the page shows it, else
    // (a button the page hides in this mode) straight to the page's handler.
    template <class Page> void Press(Page& page, const std::string& name) {
        if (engine::UiTestDriver::IsVisible(name)) {
            const engine::TapOutcome tap = engine::UiTestDriver::Tap(*engine, name);
            ASSERT_TRUE(tap.ok && tap.pressedTarget) << "tap " << name << ": " << tap.error << " " << tap.pressedName;
        } else {
            page.OnButtonClickEvent(name);
            Frames(2);
        }
    }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> toasts;
        for (const engine::DeviceEvent& e : engine->Service<engine::DeviceService>().events())
            if (e.kind == "toast") toasts.push_back(e.text);
        return toasts;
    }
    // The toasts since the page opened.
    std::vector<std::string> NewToasts() const {
        const std::vector<std::string> all = Toasts();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(toastsBefore_, all.size())), all.end()};
    }
    // Where the page sent the player: the scene the loading page opens, or "" when it stayed.
    std::string LeftFor() const {
        if (engine::SceneManager::ActiveSceneName() != "Loading") return "";
        return game::GameEnumsManager::_SceneToLoad.get();
    }

    std::size_t toastsBefore_ = 0;
};

} // namespace results_test
