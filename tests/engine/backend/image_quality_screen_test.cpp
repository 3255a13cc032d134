// The image-quality settings under real SDL and Mesa: smoothing shows as in-between shades along
// a sharp silhouette (none without it), and tiled textures reach the GPU with their full mip
// chain while interface pictures keep one level.
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/texture.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/engine/backend/windowed_engine_test.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::AntiAliasing;
using engine::Vector3;
using testing_support::DisplayKind;
using testing_support::Picture;

class ImageQualityScreenTest : public testing_support::WindowedEngineTest {
protected:
    Picture Shot() {
        const auto path = dir.path() / "shot.png";
        EXPECT_TRUE(engine::SaveScreenshot(*eng, path));
        Picture p;
        EXPECT_TRUE(p.Load(path)) << "expected a readable PNG at " << path;
        return p;
    }
};

// A flat white square turned 20° on black: its edges cross the pixel grid at a slant, so without
// smoothing every pixel is white or black, with it the stairs get in-between shades.
TEST_P(ImageQualityScreenTest, SmoothingGivesASlantedEdgeInBetweenShades) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.f, 0.f, -10.f});
    cameraObject->transform()->LookAt(Vector3(0.f, 0.f, 0.f));
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Colors::black;
    auto* square = engine::GameObject::Create("Square");
    square->transform()->SetLocalScale({4.f, 4.f, 0.2f});
    square->transform()->SetLocalRotation(engine::EulerToQuaternion(Vector3(0.f, 0.f, 20.f)));
    auto* r = square->AddComponent<engine::MeshRenderer>();
    r->mesh = engine::Meshes::Box();
    r->material.color = engine::Colors::black; // no light reaches it: the emission alone, pure white
    r->material.emission = engine::Colors::white;
    r->castShadows = false;

    const struct {
        AntiAliasing mode;
        int fewest, most; // pixels of the picture in between black and white
    } cases[] = {{AntiAliasing::Off, 0, 8}, {AntiAliasing::Fxaa, 300, 100000}, {AntiAliasing::Msaa4, 300, 100000}};
    for (const auto& c : cases) {
        engine::RenderSettings::Current().imageQuality.antiAliasing = c.mode;
        eng->Step(1.f / 60.f);
        const Picture p = Shot();
        EXPECT_EQ(renderer->antiAliasingUsed(), c.mode) << "expected the asked-for smoothing to be used";
        int between = 0, white = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const float v = p.At(x, y).y;
                between += v > 0.12f && v < 0.88f ? 1 : 0;
                white += v >= 0.88f ? 1 : 0;
            }
        EXPECT_GT(white, 20000) << "expected the white square on screen";
        EXPECT_GE(between, c.fewest) << "smoothing " << static_cast<int>(c.mode);
        EXPECT_LE(between, c.most) << "smoothing " << static_cast<int>(c.mode);
    }
}

// Mip chains: a tiled ground texture has every level down to one pixel on the GPU; a clamped
// picture (a sign, an interface image) and a point-filtered one have only their own. Only tiles
// that ask for trilinear filtering blend between levels, and only while the setting is on.
TEST_P(ImageQualityScreenTest, TiledTexturesReachTheGpuWithTheirWholeMipChain) {
    auto* cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->transform()->SetPosition({0.f, 5.f, -10.f});
    cameraObject->transform()->LookAt(Vector3(0.f, 0.f, 0.f));
    cameraObject->AddComponent<engine::Camera>();
    auto texture = [](int w, int h, engine::FilterMode filter, engine::TextureWrapMode wrap) {
        std::vector<engine::Color32> pixels(static_cast<std::size_t>(w * h));
        for (int i = 0; i < w * h; ++i)
            pixels[static_cast<std::size_t>(i)] =
                (i % 2) ? engine::Color32{255, 255, 255, 255} : engine::Color32{40, 40, 40, 255};
        return engine::Texture::FromPixels(w, h, std::move(pixels), "test", filter, wrap);
    };
    using engine::FilterMode;
    using engine::TextureWrapMode;
    const struct {
        const char* what;
        engine::TexturePtr texture;
        int levels;
        bool blends; // while trilinear filtering is on
    } cases[] = {
        {"tiled 64 × 64", texture(64, 64, FilterMode::Bilinear, TextureWrapMode::Repeat), 7, false},
        {"tiled 128 × 32", texture(128, 32, FilterMode::Bilinear, TextureWrapMode::Repeat), 8, false},
        {"trilinear tiles", texture(64, 64, FilterMode::Trilinear, TextureWrapMode::Repeat), 7, true},
        {"clamped 64 × 64", texture(64, 64, FilterMode::Bilinear, TextureWrapMode::Clamp), 1, false},
        {"clamped trilinear", texture(64, 64, FilterMode::Trilinear, TextureWrapMode::Clamp), 1, false},
        {"point-filtered tiles", texture(64, 64, FilterMode::Point, TextureWrapMode::Repeat), 1, false},
    };
    float x = -10.f;
    for (const auto& c : cases) {
        auto* go = engine::GameObject::Create(c.what);
        go->transform()->SetPosition({x, 0.f, 0.f});
        go->transform()->SetLocalScale({3.f, 0.2f, 3.f});
        x += 4.f;
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Meshes::Box();
        r->material.mainTexture = c.texture;
        EXPECT_EQ(c.texture->mipmapped(), c.levels > 1) << c.what;
    }
    engine::RenderSettings::Current().imageQuality.trilinearFiltering = true;
    eng->Step(1.f / 60.f);
    eng->Step(1.f / 60.f);
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Texture::MipLevelCount(c.texture->width(), c.texture->height()) > 1 && c.levels > 1,
                  c.levels > 1);
        EXPECT_EQ(renderer->TextureMipLevels(c.texture), c.levels) << c.what;
        EXPECT_EQ(renderer->TextureBlendsMipLevels(c.texture), c.blends) << c.what;
    }
    engine::RenderSettings::Current().imageQuality.trilinearFiltering = false;
    eng->Step(1.f / 60.f);
    for (const auto& c : cases)
        EXPECT_FALSE(renderer->TextureBlendsMipLevels(c.texture)) << c.what << " with trilinear filtering off";
}

INSTANTIATE_TEST_SUITE_P(Displays, ImageQualityScreenTest, ::testing::Values(DisplayKind::Xvfb, DisplayKind::Offscreen),
                         [](const auto& info) { return std::string(DisplayName(info.param)); });

} // namespace
