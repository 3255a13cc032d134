// The look of a scene goes with the scene; the image quality chosen for the machine stays.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/texture.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::AntiAliasing;
using engine::RenderSettings;

class RenderSettingsTest : public testing_support::EngineTest {};

TEST_F(RenderSettingsTest, EdgeSmoothingIsOnByDefaultAndTheQualityOutlivesTheSceneWhoseLookIsReset) {
    // The reference is taken once and read again after both scene loads, so the reset has to
    // change this object in place rather than swap in another.
    RenderSettings& s = RenderSettings::Current();
    EXPECT_EQ(s.imageQuality.antiAliasing, AntiAliasing::Fxaa);
    EXPECT_FALSE(s.imageQuality.softShadows) << "soft shadow edges are a choice, not the default";
    EXPECT_TRUE(s.imageQuality.trilinearFiltering);

    engine::SceneManager::Register("Foggy", [] {
        RenderSettings::Current().fog = true;
        RenderSettings::Current().shadowStrength = 0.2f;
    });
    // This scene sets nothing, so a look that differs after loading it comes from the scene change
    // itself and not from the scene's own setup.
    engine::SceneManager::Register("Plain", [] {});
    engine::SceneManager::LoadScene("Foggy");
    Frames(2);
    ASSERT_TRUE(s.fog);
    s.imageQuality = engine::ImageQuality::Plain();
    engine::SceneManager::LoadScene("Plain");
    Frames(2);
    EXPECT_FALSE(s.fog) << "expected the foggy scene's look gone with it";
    // Compared with a freshly built RenderSettings, so the check holds when the default strength
    // is changed.
    EXPECT_FLOAT_EQ(s.shadowStrength, RenderSettings().shadowStrength);
    EXPECT_EQ(s.imageQuality, engine::ImageQuality::Plain()) << "expected the chosen image quality kept";
}

TEST(TextureMips, AFullChainHalvesTheLongerSideDownToOnePixel) {
    // The count is the halvings of the longer side, rounded down, plus the full-size level: 1000,
    // 500, 250, 125, 62, 31, 15, 7, 3, 1 gives 10.
    const struct {
        int width, height, levels;
    } sizes[] = {{1, 1, 1}, {2, 1, 2}, {64, 64, 7}, {128, 32, 8}, {3, 5, 3}, {4096, 1, 13}, {1000, 600, 10}};
    for (const auto& s : sizes)
        EXPECT_EQ(engine::Texture::MipLevelCount(s.width, s.height), s.levels) << s.width << " × " << s.height;
}

} // namespace
