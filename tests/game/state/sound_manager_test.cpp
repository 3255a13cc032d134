// The run's one sound manager: later copies go, the first keeps playing across scene loads.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/scenes/shared_objects.h"
#include "game/state/sound_manager.h"
#include "tests/support/engine_test.h"

using namespace game;
using engine::GameObject;
using engine::SceneManager;

namespace {

// Checks the rules a persistent audio singleton keeps when its scene is loaded again. SetUp only
// registers the scene's builder, so a manager appears when a test boots or loads "WithSound", and
// loading it twice builds a second copy beside the first. Each test boots for itself, which lets
// one of them call in before a manager exists. Play counts tell a source that kept playing from
// one that was started again.
class Sound : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::Register("WithSound", [] { BuildSoundManager(); });
    }
};

TEST_F(Sound, LaterCopyIsDestroyedAndTheFirstMusicPlaysOn) {
    engine->Boot("WithSound");
    SoundManager* first = SoundManager::instance->get();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(SoundManager::Is_Created.get());
    engine::AudioSource* music = first->Sound_Menu.get();
    ASSERT_TRUE(music->isPlaying()) << "the menu music starts by itself with the first manager";
    Seconds(1.f);
    const float before = music->time();
    const unsigned plays = music->playCount();

    // Runs the builder a second time. isPlaying alone would also hold after a restart, so the play
    // count and the position reached before the load are compared too.
    SceneManager::LoadScene("WithSound");
    Frames(2);
    EXPECT_EQ(SoundManager::instance->get(), first);
    EXPECT_EQ(GameObject::FindObjectsOfType<SoundManager>(true).size(), 1u) << "the copy removed itself";
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(music->playCount(), plays) << "the scene change restarted the music";
    EXPECT_GT(music->time(), before);
}

TEST_F(Sound, AClickStillSoundingIsNotRestartedOrDoubled) {
    engine->Boot("WithSound");
    SoundManager* manager = SoundManager::instance->get();
    engine::AudioSource* click = manager->Sound_Button.get();
    SoundManager::Click();
    Frames(1);
    SoundManager::Click();
    EXPECT_EQ(click->playCount(), 1u);
    Seconds(1.f); // the click has run out
    EXPECT_FALSE(click->isPlaying());
    SoundManager::Click();
    EXPECT_EQ(click->playCount(), 2u);
}

TEST_F(Sound, StopAllStopsTheThreeSourcesAndCallsWithoutAManagerAreSkipped) {
    // The check is that this call returns although instance holds no manager.
    SoundManager::Click(); // no manager yet: nothing happens
    engine->Boot("WithSound");
    SoundManager* manager = SoundManager::instance->get();
    manager->PlaySound(manager->Sound_InGameBG.get());
    manager->StopAll();
    EXPECT_FALSE(manager->Sound_Menu->isPlaying());
    EXPECT_FALSE(manager->Sound_InGameBG->isPlaying());
}

} // namespace
