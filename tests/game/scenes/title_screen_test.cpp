// The title screen: the splash shows the emblem and the name from its first frame, the start-up
// page keeps them on screen with its status line, and the emblem is a round badge.
#include "tooling/ui/ui_test_driver.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "game/art/logo_art.h"
#include "game/scenes/game_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

// Boots the splash and follows the title across the change to the start-up page, checking which
// elements are visible and how large they are, then inspects the emblem's pixels on their own. The
// two scene tests step frame by frame until the splash is left, because the first frame of the
// next page is what they judge. The emblem test needs no engine and reads the texture directly.
class TitleScreen : public testing_support::EngineTest {};

TEST_F(TitleScreen, TheSplashAndTheStartUpPageShowTheTitleFromTheirFirstFrame) {
    game::RegisterGameContent();
    engine->Boot("Splash");
    Frames(1);
    for (const char* element : {"TitleEmblem", "TitleName", "TitleTagline"})
        EXPECT_TRUE(engine::UiTestDriver::IsVisible(element)) << "expected " << element << " on the splash";
    // The ten second limit ends the loop if the splash never moves on, and the assertion below
    // then reports it.
    while (engine::SceneManager::ActiveSceneName() == "Splash" && engine->time().unscaledTime < 10.0)
        Frames(1);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
    Frames(1);
    // The tagline belongs to the splash only as far as this test asks; here the status line is
    // checked in its place.
    for (const char* element : {"TitleEmblem", "TitleName", "TitleStatus"})
        EXPECT_TRUE(engine::UiTestDriver::IsVisible(element)) << "expected " << element << " on the start-up page";
}

TEST_F(TitleScreen, TheSplashPopsTheTitleInAndTheStartUpPageCarriesItOnSettled) {
    game::RegisterGameContent();
    engine->Boot("Splash");
    Frames(1);
    // The emblem is looked up by name on each call, so the same helper works on the splash and on
    // the page after it.
    auto emblemScale = [] { return engine::GameObject::Find("TitleEmblem")->transform()->localScale().x; };
    EXPECT_LT(emblemScale(), 0.9f) << "expected the emblem to start small and pop in";
    EXPECT_LT(engine::GameObject::Find("TitleName")->transform()->localScale().x, 0.9f);
    // Where the splash ends, its emblem stands at full size: the start-up page shows the same.
    float lastSplashScale = 0.f;
    while (engine::SceneManager::ActiveSceneName() == "Splash" && engine->time().unscaledTime < 10.0) {
        // The scale is read before the frame is stepped. When that step changes the scene, the
        // value kept is still the splash's last one and not the new page's.
        lastSplashScale = emblemScale();
        Frames(1);
    }
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), "Boot");
    EXPECT_NEAR(lastSplashScale, 1.f, 0.02f) << "the splash moved on before its pop-in settled";
    EXPECT_FLOAT_EQ(emblemScale(), 1.f) << "the start-up page popped the title in a second time";
    EXPECT_FLOAT_EQ(engine::GameObject::Find("TitleName")->transform()->localScale().x, 1.f)
        << "the start-up page grew the name in a second time";
}

TEST(LogoEmblem, IsARoundOpaqueBadgeOnAClearSquare) {
    const engine::SpritePtr emblem = game::art::LogoEmblem();
    ASSERT_NE(emblem, nullptr);
    const engine::Texture& t = *emblem->texture();
    EXPECT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 255) << "expected the badge's middle opaque";
    EXPECT_EQ(t.GetPixel(2, 2).a, 0) << "expected the corner outside the badge clear";
    // Samples straight above the middle at 46 percent of the height, just inside the top edge. For
    // a texture 256 high that is 128 + 117 = row 245.
    const engine::Color32 rim = t.GetPixel(t.width() / 2, t.height() / 2 + t.height() * 46 / 100);
    EXPECT_GT(int(rim.r), 200) << "expected the gold rim at the top";
    EXPECT_GT(int(rim.g), 150);
    EXPECT_TRUE(t.hasAlpha());
}

} // namespace
