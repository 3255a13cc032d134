// Every button a player can press on the pages and popups of the game plays the click first,
// except on the level selection page, which plays no button sounds: each page is opened the
// player's way, and each button showing on it is pressed in a run of its own (a press may leave
// the page).
#include "tooling/ui/ui_test_driver.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/ui/button.h"
#include "game/scenes/game_scenes.h"
#include "game/state/sound_manager.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using engine::UiTestDriver;

struct Page {
    const char* scene;
    std::vector<const char*> wayIn; // taps from the scene's start to the page
    unsigned clicks = 1;            // clicks a press plays
};

class PageButtonClicks : public testing_support::EngineTest {
protected:
    // Opens the page in a fresh run; false (with a failure) when the way in cannot be tapped.
    bool OpenPage(const Page& page) {
        MakeEngine();
        game::RegisterGameContent();
        if (std::string(page.scene) == "GamePlay")
            gameplay_test::StartGamePlay(*engine, /*mode=*/1, /*level=*/1);
        else
            engine->Boot(page.scene);
        Seconds(3.f); // entrances have played
        for (const char* tap : page.wayIn) {
            const engine::TapOutcome outcome = UiTestDriver::Tap(*engine, tap);
            if (!outcome.ok) {
                ADD_FAILURE() << page.scene << ": cannot tap " << tap << " on the way in: " << outcome.error;
                return false;
            }
            Seconds(3.f);
        }
        return true;
    }
    // Names of the buttons a player can press now.
    static std::set<std::string> PressableButtons() {
        std::set<std::string> names;
        for (engine::Button* button : engine::GameObject::FindObjectsOfType<engine::Button>())
            if (button->interactable && UiTestDriver::FindTappable(button->gameObject()->name))
                names.insert(button->gameObject()->name);
        return names;
    }
    static unsigned Clicks() {
        game::SoundManager* manager = game::SoundManager::instance->get();
        return manager && manager->Sound_Button ? manager->Sound_Button->playCount() : 0u;
    }
};

TEST_F(PageButtonClicks, EveryButtonOnEveryPagePlaysTheClick) {
    const Page pages[] = {
        {"MenuScene", {}},     {"MenuScene", {"SettingsBtn"}}, {"MenuScene", {"TestDriveBtn"}},
        {"ModeSelection", {}}, {"LevelSelection", {}, 0},      {"CharacterSelection", {}},
        {"CarSelection", {}},  {"LevelComplete", {}},          {"LevelFail", {}},
        {"GamePlay", {}},      {"GamePlay", {"PauseBtn"}},
    };
    for (const Page& page : pages) {
        std::string where = page.scene;
        for (const char* tap : page.wayIn)
            where += std::string(" after ") + tap;
        if (!OpenPage(page)) continue;
        ASSERT_NE(game::SoundManager::instance->get(), nullptr) << where << ": expected the run's sound manager";
        const std::set<std::string> buttons = PressableButtons();
        EXPECT_FALSE(buttons.empty()) << where << ": expected buttons to press";
        for (const std::string& name : buttons) {
            if (!OpenPage(page)) break;
            const unsigned before = Clicks();
            const engine::TapOutcome outcome = UiTestDriver::Tap(*engine, name);
            ASSERT_TRUE(outcome.ok) << where << ": " << name << ": " << outcome.error;
            if (!outcome.pressedTarget) continue; // something in front took the press (a lock, a cover)
            EXPECT_EQ(Clicks(), before + page.clicks)
                << where << ": " << name << " should play the click " << page.clicks << " time(s)";
        }
    }
}

} // namespace
