// Screen tests: the window backend draws a real scene under Xvfb and under SDL's offscreen
// driver; the screenshots must show the colours of what was placed where it was placed.
#include "engine/audio/audio_source.h"
#include "engine/backend/backend.h"
#include "engine/backend/gl/gl_renderer.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/log.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/device/device.h"
#include "engine/fx/particle_system.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/primitive_meshes.h"
#include "engine/graphics/render_settings.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/backend/screen_session.h"
#include "tests/engine/backend/windowed_engine_test.h"
#include "tests/support/engine_test.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using testing_support::DisplayKind;
using testing_support::Picture;

std::string Str(Vector3 c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.x, c.y, c.z);
    return buf;
}

// Counts the frames in which the back key went down.
class BackProbe : public engine::Component {
public:
    int backFrames = 0;
    void Update() override { backFrames += engine::Input::BackPressed() ? 1 : 0; }
};

class ScreenTest : public testing_support::WindowedEngineTest {
protected:
    engine::GameObject* Box(const char* name, Vector3 position, Vector3 scale, Color color) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(position);
        go->transform()->SetLocalScale(scale);
        auto* r = go->AddComponent<engine::MeshRenderer>();
        r->mesh = engine::Meshes::Box();
        r->material.color = color;
        return go;
    }
    engine::Camera* MakeCamera(Vector3 position, Vector3 lookAt) {
        auto* go = engine::GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        go->transform()->SetPosition(position);
        go->transform()->LookAt(lookAt);
        return go->AddComponent<engine::Camera>();
    }
    Picture Shot() {
        const auto path = dir.path() / "shot.png";
        EXPECT_TRUE(engine::SaveScreenshot(*eng, path)) << "expected the screenshot to be written";
        // HERODRIVE_SHOT_DIR keeps the pictures for a look by eye.
        if (const char* keep = std::getenv("HERODRIVE_SHOT_DIR")) {
            std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
            std::replace(name.begin(), name.end(), '/', '-');
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        Picture p;
        EXPECT_TRUE(p.Load(path)) << "expected a readable PNG at " << path;
        return p;
    }
    // The sun at a slant with strong shadows, the camera above and behind the origin looking at
    // it, a green ground and a red box casting its shadow onto it.
    engine::Camera* SunlitGroundWithRedBox() {
        auto& settings = engine::RenderSettings::Current();
        settings.sunDirection = glm::normalize(Vector3(0.4f, -1.f, 0.3f));
        settings.shadowStrength = 0.8f;
        engine::Camera* camera = MakeCamera({0.f, 6.f, -12.f}, {0.f, 0.f, 0.f});
        Box("Ground", {0.f, -0.5f, 0.f}, {60.f, 1.f, 60.f}, {0.25f, 0.6f, 0.25f, 1.f});
        Box("Red", {-3.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, {0.9f, 0.1f, 0.1f, 1.f});
        return camera;
    }
    // Pixel (from the top-left) where a world point shows.
    std::pair<int, int> PixelOf(engine::Camera& camera, Vector3 world, const Picture& p) {
        const Vector3 v = camera.WorldToViewportPoint(world, static_cast<float>(p.width) / p.height);
        return {static_cast<int>(v.x * p.width), static_cast<int>((1.f - v.y) * p.height)};
    }
};

// Boxes, ground, sky, sun shadow, and an interface with a filled bar, a text and a toast.
TEST_P(ScreenTest, SceneAndInterfaceShowTheirColoursWhereTheyArePlaced) {
    auto& settings = engine::RenderSettings::Current();
    engine::Camera* camera = SunlitGroundWithRedBox();
    Box("Blue", {3.f, 1.f, 0.f}, {2.f, 2.f, 2.f}, {0.1f, 0.2f, 0.9f, 1.f});

    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* bar = engine::GameObject::Create("Bar", canvasObject);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    barRect->anchorMin = barRect->anchorMax = {0.f, 0.f};
    barRect->pivot = {0.f, 0.f};
    barRect->anchoredPosition = {40.f, 40.f};
    barRect->sizeDelta = {400.f, 60.f};
    auto* barImage = bar->AddComponent<engine::Image>();
    barImage->color = {1.f, 0.85f, 0.f, 1.f};
    barImage->type = engine::Image::Type::Filled;
    barImage->fillAmount = 0.5f;
    auto* panel = engine::GameObject::Create("Panel", canvasObject);
    auto* panelRect = panel->AddComponent<engine::RectTransform>();
    panelRect->anchorMin = panelRect->anchorMax = {1.f, 1.f};
    panelRect->pivot = {1.f, 1.f};
    panelRect->anchoredPosition = {-40.f, -40.f};
    panelRect->sizeDelta = {600.f, 160.f};
    panel->AddComponent<engine::Image>()->color = {0.f, 0.f, 0.f, 1.f};
    auto* label = engine::GameObject::Create("Label", panel);
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Hero Drive";
    text->fontSize = 80;
    text->color = engine::Colors::white;
    text->alignment = engine::TextAnchor::MiddleCenter;
    engine::Device::ShowToast("500 Coins added Successfully.");

    for (int i = 0; i < 3; ++i)
        eng->Step(1.f / 60.f);
    const Picture p = Shot();
    ASSERT_EQ(p.width, 1280);
    ASSERT_EQ(p.height, 720);

    const auto [rx, ry] = PixelOf(*camera, {-3.f, 1.f, -1.f}, p); // the red box's front face
    const Vector3 red = p.Mean(rx, ry, 3);
    EXPECT_TRUE(red.x > red.y + 0.25f && red.x > red.z + 0.25f) << "expected red at the red box, found " << Str(red);
    const auto [bx, by] = PixelOf(*camera, {3.f, 1.f, -1.f}, p);
    const Vector3 blue = p.Mean(bx, by, 3);
    EXPECT_TRUE(blue.z > blue.x + 0.25f && blue.z > blue.y + 0.15f)
        << "expected blue at the blue box, found " << Str(blue);
    const Vector3 sky = p.Mean(640, 10, 3);
    EXPECT_TRUE(sky.z > sky.x && sky.z > 0.5f) << "expected a blue sky at the top, found " << Str(sky);

    // The red box's shadow falls along the sun onto the ground, which is darker there than in the open.
    const Vector3 sunDir = settings.sunDirection;
    const Vector3 top(-3.f, 2.f, 0.f);
    const Vector3 shadowSpot = top + sunDir * (top.y / -sunDir.y) * 0.8f;
    const auto [sx, sy] = PixelOf(*camera, {shadowSpot.x, 0.f, shadowSpot.z}, p);
    const auto [ox, oy] = PixelOf(*camera, {0.f, 0.f, -6.f}, p);
    const Vector3 shaded = p.Mean(sx, sy, 2), open = p.Mean(ox, oy, 2);
    EXPECT_LT(shaded.y, open.y * 0.8f) << "expected the shadow at " << sx << "," << sy
                                       << " darker than the open ground " << Str(open) << ", found " << Str(shaded);
    EXPECT_GT(open.y, open.x + 0.2f) << "expected green ground, found " << Str(open);

    // 1920×1080 canvas on 1280×720: two thirds. The bar is filled halfway: yellow, then the scene.
    const float k = 720.f / 1080.f;
    const int barY = 720 - static_cast<int>((40.f + 30.f) * k);
    const Vector3 filled = p.At(static_cast<int>((40.f + 100.f) * k), barY);
    const Vector3 empty = p.At(static_cast<int>((40.f + 300.f) * k), barY);
    EXPECT_TRUE(filled.x > 0.9f && filled.y > 0.75f && filled.z < 0.2f)
        << "expected the yellow fill, found " << Str(filled);
    EXPECT_FALSE(empty.x > 0.9f && empty.y > 0.75f && empty.z < 0.2f)
        << "expected no fill past half, found " << Str(empty);
    // The panel is black with white text in it.
    const int px0 = static_cast<int>((1920.f - 40.f - 600.f) * k), py0 = static_cast<int>(40.f * k);
    const int px1 = static_cast<int>((1920.f - 40.f) * k), py1 = static_cast<int>((40.f + 160.f) * k);
    const Vector3 corner = p.At(px0 + 3, py0 + 3);
    EXPECT_LT(std::max({corner.x, corner.y, corner.z}), 0.05f) << "expected the black panel, found " << Str(corner);
    const int lit = p.CountDiffering(px0, py0, px1, py1, {0.f, 0.f, 0.f}, 0.5f);
    EXPECT_GT(lit, 1500) << "expected the panel's text to light many pixels, found " << lit;
    EXPECT_LT(lit, (px1 - px0) * (py1 - py0) / 2) << "expected text, not a filled panel; found " << lit << " lit";
    // The toast: bright letters on a dark box above the bottom centre.
    const int toastLit = p.CountDiffering(440, 560, 840, 640, {0.f, 0.f, 0.f}, 0.9f);
    const Vector3 toastBox = p.Mean(640, 720 - static_cast<int>(140 * k) + 4, 0);
    EXPECT_GT(toastLit, 0) << "expected toast text near the bottom";
    EXPECT_LT(toastBox.x + toastBox.y + toastBox.z, 1.5f) << "expected the toast's dark box, found " << Str(toastBox);

    const auto& stats = renderer->sceneStats();
    EXPECT_EQ(stats.objectsDrawn, 3) << "expected the three boxes drawn";
    EXPECT_EQ(stats.drawCalls, 2) << "expected the sky and one instanced call for the three boxes";
    EXPECT_EQ(stats.shadowDrawCalls, 1) << "expected one instanced call for the three boxes' shadows";
}

// What the running game shows is what a screenshot of the same still scene draws. While the game
// runs, a frame's steps are spread around the last frame's: this frame's culling and shadow map go
// ahead of the last one's smoothing, interface and present, and no step may leave the next one a
// viewport, a buffer or a map of its own. A screenshot draws the steps in a row.
TEST_P(ScreenTest, ARunningFrameShowsWhatAScreenshotDraws) {
    auto& settings = engine::RenderSettings::Current();
    SunlitGroundWithRedBox();
    Box("Tall", {3.f, 2.f, 1.f}, {1.f, 4.f, 1.f}, {0.1f, 0.2f, 0.9f, 1.f});
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* bar = engine::GameObject::Create("Bar", canvasObject);
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    barRect->anchoredPosition = {-300.f, -200.f};
    barRect->sizeDelta = {400.f, 60.f};
    bar->AddComponent<engine::Image>()->color = {1.f, 0.85f, 0.f, 0.7f};

    for (const engine::AntiAliasing mode : {engine::AntiAliasing::Fxaa, engine::AntiAliasing::Off}) {
        settings.imageQuality.antiAliasing = mode;
        for (int i = 0; i < 4; ++i)
            eng->Step(1.f / 60.f);
        // The back buffer keeps the last picture finished: the one shown (smoothed), or the one
        // drawn (not smoothed).
        int w = 0, h = 0;
        const std::vector<unsigned char> shown = testing_support::WindowPixels(w, h);
        const Picture drawn = Shot();
        ASSERT_EQ(drawn.width, w);
        ASSERT_EQ(drawn.height, h);
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c) {
                    const std::size_t i =
                        (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4 +
                        static_cast<std::size_t>(c);
                    const std::size_t j = (static_cast<std::size_t>(h - 1 - y) * static_cast<std::size_t>(w) +
                                           static_cast<std::size_t>(x)) *
                                              3 +
                                          static_cast<std::size_t>(c);
                    if (std::abs(int(shown[i]) - int(drawn.rgb[j])) > 1) {
                        ++differing;
                        break;
                    }
                }
        EXPECT_EQ(differing, 0) << "pixels the running frame shows otherwise than a screenshot, smoothing "
                                << static_cast<int>(mode);
    }
}

// Particles show as coloured squares facing the camera, in front of the scene but hidden behind
// what stands nearer; a switched-off system shows none.
TEST_P(ScreenTest, ParticlesAreDrawnWhereTheyFlyAndHiddenBehindNearerObjects) {
    engine::Camera* camera = MakeCamera({0.f, 2.f, -10.f}, {0.f, 2.f, 0.f});
    Box("Backdrop", {0.f, 2.f, 6.f}, {30.f, 20.f, 1.f}, {0.1f, 0.1f, 0.1f, 1.f});
    Box("Screen", {3.f, 2.f, -4.f}, {2.f, 6.f, 1.f}, {0.1f, 0.2f, 0.9f, 1.f}); // nearer than the particles
    auto* emitter = engine::GameObject::Create("Confetti");
    emitter->transform()->SetPosition({0.f, 2.f, 0.f});
    auto* system = emitter->AddComponent<engine::ParticleSystem>();
    system->loop = false;
    system->burst = 400;
    system->maxParticles = 400;
    system->rateOverTime = 0.f;
    system->startSpeed = 0.f; // they stay where they are born
    system->gravityModifier = 0.f;
    system->startSize = 1.5f;
    system->startLifetime = 10.f;
    system->startColor = {1.f, 0.1f, 0.1f, 1.f};
    for (int i = 0; i < 3; ++i)
        eng->Step(1.f / 60.f);
    Picture p = Shot();
    EXPECT_EQ(renderer->particlesDrawn(), 400);
    const auto [cx, cy] = PixelOf(*camera, {0.f, 2.f, 0.f}, p);
    const Vector3 centre = p.Mean(cx, cy, 2);
    EXPECT_TRUE(centre.x > 0.8f && centre.y < 0.3f) << "expected red particles at the emitter, found " << Str(centre);
    const auto [sx, sy] = PixelOf(*camera, {3.f, 2.f, -4.6f}, p);
    const Vector3 screen = p.Mean(sx, sy, 1);
    EXPECT_TRUE(screen.z > screen.x + 0.3f) << "expected the nearer blue box over the particles, found " << Str(screen);

    emitter->SetActive(false);
    for (int i = 0; i < 2; ++i)
        eng->Step(1.f / 60.f);
    p = Shot();
    EXPECT_EQ(renderer->particlesDrawn(), 0);
    const Vector3 gone = p.Mean(cx, cy, 2);
    EXPECT_LT(gone.x, 0.3f) << "expected no particles once the system is off, found " << Str(gone);
}

// A mask clips the content below it to its rectangle, as a scrolling list's viewport does.
TEST_P(ScreenTest, AMaskClipsTheContentBelowItToItsRectangle) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* viewport = engine::GameObject::Create("Viewport", canvasObject);
    auto* rect = viewport->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {300.f, 300.f}; // centred on the canvas
    viewport->AddComponent<engine::RectMask>();
    auto* content = engine::GameObject::Create("Content", viewport);
    content->AddComponent<engine::RectTransform>()->sizeDelta = {900.f, 900.f};
    content->AddComponent<engine::Image>()->color = {0.9f, 0.1f, 0.1f, 1.f};
    eng->Step(1.f / 60.f);
    const Picture p = Shot();
    // 300 canvas units are 200 pixels around the centre (640, 360); the content reaches 300 pixels out.
    const Vector3 inside = p.At(640 + 90, 360 - 90), outside = p.At(640 + 150, 360);
    EXPECT_TRUE(inside.x > 0.8f && inside.y < 0.2f) << "expected the content inside the mask, found " << Str(inside);
    EXPECT_FALSE(outside.x > 0.8f && outside.y < 0.2f)
        << "expected the content clipped outside the mask, found " << Str(outside);
    // Content moved wholly out of its viewport draws nothing at all.
    content->GetComponent<engine::RectTransform>()->anchoredPosition = {2000.f, 0.f};
    eng->Step(1.f / 60.f);
    const Picture moved = Shot();
    EXPECT_EQ(moved.CountDiffering(0, 0, 1280, 720, moved.At(5, 5), 0.05f), 0) << "expected nothing drawn";
}

// A turned element is drawn turned about its pivot: a standing bar given a clockwise quarter turn
// (as the steering wheel turns right) lies across the screen, and a child turns with it.
TEST_P(ScreenTest, ATurnedElementIsDrawnTurnedAboutItsPivot) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* bar = engine::GameObject::Create("Bar", canvasObject);
    bar->AddComponent<engine::RectTransform>()->sizeDelta = {60.f, 600.f}; // centred on the canvas
    bar->AddComponent<engine::Image>()->color = {0.9f, 0.1f, 0.1f, 1.f};
    // A blue tip at the bar's top end.
    auto* tip = engine::GameObject::Create("Tip", bar);
    auto* tipRect = tip->AddComponent<engine::RectTransform>();
    tipRect->anchorMin = tipRect->anchorMax = {0.5f, 1.f};
    tipRect->anchoredPosition = {0.f, -30.f};
    tipRect->sizeDelta = {60.f, 60.f};
    tip->AddComponent<engine::Image>()->color = {0.1f, 0.2f, 0.9f, 1.f};
    bar->transform()->SetLocalRotation(engine::EulerToQuaternion(Vector3(0.f, 0.f, -90.f)));
    eng->Step(1.f / 60.f);
    const Picture p = Shot();
    // 600 canvas units are 400 pixels: the turned bar spans 440 … 840 across and 20 pixels up and down.
    const Vector3 across = p.At(640 - 120, 360), above = p.At(640, 360 - 120);
    EXPECT_TRUE(across.x > 0.8f && across.y < 0.2f)
        << "expected the turned bar left of the centre, found " << Str(across);
    EXPECT_FALSE(above.x > 0.8f && above.y < 0.2f)
        << "expected no bar above the centre once turned, found " << Str(above);
    // Its top end now points right: the tip sits at the right end (pixels 800 … 840), none at the left.
    const Vector3 right = p.At(820, 360), left = p.At(460, 360);
    EXPECT_TRUE(right.z > 0.8f && right.x < 0.2f) << "expected the blue tip at the right end, found " << Str(right);
    EXPECT_TRUE(left.x > 0.8f && left.z < 0.2f) << "expected red at the left end, found " << Str(left);
}

// Pointers from SDL land on the interface in canvas units: a click on a button fires it; Escape is back.
TEST_P(ScreenTest, MouseClicksReachButtonsAndEscapeIsBack) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* go = engine::GameObject::Create("PlayBtn", canvasObject);
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.f, 0.f};
    rect->pivot = {0.f, 0.f};
    rect->anchoredPosition = {0.f, 0.f};
    rect->sizeDelta = {300.f, 300.f};
    go->AddComponent<engine::Image>();
    int clicks = 0;
    go->AddComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
    eng->Step(1.f / 60.f);

    // Window pixel (100, 620) is canvas (150, 150): inside the button at the bottom-left corner.
    engine::SdlInput::QueueMouseButton(100, 620, true);
    eng->Step(1.f / 60.f);
    const auto& pointers = engine::Input::pointers();
    ASSERT_EQ(pointers.size(), 1u) << "expected the mouse as one pointer";
    EXPECT_NEAR(pointers[0].position.x, 150.f, 0.5f);
    EXPECT_NEAR(pointers[0].position.y, 150.f, 0.5f);
    engine::SdlInput::QueueMouseButton(100, 620, false);
    eng->Step(1.f / 60.f);
    EXPECT_EQ(clicks, 1) << "expected one click on the button";

    // Key edges last one frame: a component reads them during its Update, as the game does.
    auto* probe = engine::GameObject::Create("Probe")->AddComponent<BackProbe>();
    engine::SdlInput::QueueKey(engine::KeyCode::Escape, true);
    eng->Step(1.f / 60.f);
    EXPECT_EQ(probe->backFrames, 1) << "expected Escape to read as the back key for one frame";
    engine::SdlInput::QueueKey(engine::KeyCode::Escape, false);
    eng->Step(1.f / 60.f);
    EXPECT_EQ(probe->backFrames, 1) << "expected no second back press on release";
}

// Fingers are pointers 1, 2 … at their places on the canvas, several at once; without an
// accelerometer Q and E lean the device.
TEST_P(ScreenTest, FingersArePointersTogetherAndKeysTiltWithoutASensor) {
    eng->Step(1.f / 60.f);
    // Fractions of the window: (0.25, 0.5) is canvas (480, 540); (0.75, 0.9) is (1440, 108).
    engine::SdlInput::QueueFinger(77, 0.25f, 0.5f, 0);
    engine::SdlInput::QueueFinger(91, 0.75f, 0.9f, 0);
    eng->Step(1.f / 60.f);
    const auto& pointers = engine::Input::pointers();
    ASSERT_EQ(pointers.size(), 2u) << "expected two fingers down together";
    for (const auto& [id, x, y] : {std::tuple{1, 480.f, 540.f}, std::tuple{2, 1440.f, 108.f}}) {
        auto it = std::find_if(pointers.begin(), pointers.end(), [id = id](const auto& q) { return q.id == id; });
        ASSERT_NE(it, pointers.end()) << "expected pointer " << id;
        EXPECT_TRUE(it->down);
        EXPECT_NEAR(it->position.x, x, 1.f) << "pointer " << id;
        EXPECT_NEAR(it->position.y, y, 1.f) << "pointer " << id;
    }
    engine::SdlInput::QueueFinger(77, 0.3f, 0.5f, 2);
    eng->Step(1.f / 60.f);
    int down = 0;
    for (const auto& q : engine::Input::pointers())
        down += q.down ? 1 : 0;
    EXPECT_EQ(down, 1) << "expected the second finger still down after the first lifts";
    engine::SdlInput::QueueFinger(91, 0.75f, 0.9f, 2);

    if (engine::Input::acceleration().x != 0.f) GTEST_SKIP() << "this machine reports a real accelerometer";
    engine::SdlInput::QueueKey(engine::KeyCode::E, true);
    for (int i = 0; i < 60; ++i)
        eng->Step(1.f / 60.f);
    EXPECT_NEAR(engine::Input::acceleration().x, engine::SdlInput::kKeyTilt, 0.01f) << "expected a full lean right";
    engine::SdlInput::QueueKey(engine::KeyCode::E, false);
    engine::SdlInput::QueueKey(engine::KeyCode::Q, true);
    for (int i = 0; i < 120; ++i)
        eng->Step(1.f / 60.f);
    EXPECT_NEAR(engine::Input::acceleration().x, -engine::SdlInput::kKeyTilt, 0.01f) << "expected a full lean left";
    const Vector3 g = engine::Input::acceleration();
    EXPECT_NEAR(glm::length(g), 1.f, 0.01f) << "expected gravity of one g however the device leans";
}

// A game controller (SDL's virtual one, as a plugged-in pad would) feeds axes and buttons and
// reads as connected until it is unplugged.
TEST_P(ScreenTest, AGameControllerFeedsAxesAndButtonsUntilUnplugged) {
    // SDL drops pad input for windows without focus, and the offscreen driver's never has it.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "SDL offers no virtual controller here: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    eng->Step(1.f / 60.f);
    EXPECT_TRUE(engine::Input::gamepadConnected()) << "expected the plugged-in pad to be seen";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768); // stick pushed up
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    eng->Step(1.f / 60.f);
    eng->Step(1.f / 60.f);
    EXPECT_NEAR(engine::Input::GetAxis(engine::GamepadAxis::LeftX), 1.f, 0.01f) << "expected the stick full right";
    EXPECT_NEAR(engine::Input::GetAxis(engine::GamepadAxis::LeftY), 1.f, 0.01f) << "expected up to read positive";
    EXPECT_NEAR(engine::Input::GetAxis(engine::GamepadAxis::TriggerRight), 1.f, 0.01f) << "expected the trigger in";
    EXPECT_TRUE(engine::Input::GetButton(engine::GamepadButton::South)) << "expected the A button held";
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    eng->Step(1.f / 60.f);
    EXPECT_FALSE(engine::Input::gamepadConnected()) << "expected the pad gone once unplugged";
    EXPECT_EQ(engine::Input::GetAxis(engine::GamepadAxis::TriggerRight), 0.f) << "expected no stuck trigger";
    EXPECT_FALSE(engine::Input::GetButton(engine::GamepadButton::South)) << "expected no stuck button";
    SDL_ResetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS);
}

// With SDL's silent driver the mixer still runs: a playing source holds a voice until it stops.
TEST_P(ScreenTest, PlayingSourcesTakeVoicesUntilStopped) {
    auto* audio = eng->FindService<engine::SdlAudio>();
    ASSERT_NE(audio, nullptr);
    if (!audio->open()) GTEST_SKIP() << "SDL's dummy audio driver did not open";
    auto* go = engine::GameObject::Create("Engine sound");
    auto* source = go->AddComponent<engine::AudioSource>();
    source->clip = engine::ToneWriter("hum").Note(110.f, 0.5f).Build();
    source->loop = true;
    source->Play();
    eng->Step(1.f / 60.f);
    EXPECT_EQ(audio->activeVoices(), 1) << "expected the looping source to sound";
    source->Stop();
    eng->Step(1.f / 60.f);
    EXPECT_EQ(audio->activeVoices(), 0) << "expected silence after Stop";

    // 3D falloff: full inside min distance, linear to nothing at max, mixed by the spatial blend.
    const struct {
        float distance, blend, gain;
    } falloff[] = {{0.5f, 1.f, 1.f}, {1.f, 1.f, 1.f},  {5.5f, 1.f, 0.5f}, {10.f, 1.f, 0.f},
                   {50.f, 1.f, 0.f}, {10.f, 0.f, 1.f}, {10.f, 0.5f, 0.5f}};
    for (const auto& f : falloff)
        EXPECT_NEAR(engine::SdlAudio::Falloff(f.distance, 1.f, 10.f, f.blend), f.gain, 1e-4f)
            << "at " << f.distance << " with blend " << f.blend;
}

INSTANTIATE_TEST_SUITE_P(Displays, ScreenTest, ::testing::Values(DisplayKind::Xvfb, DisplayKind::Offscreen),
                         [](const auto& info) { return std::string(DisplayName(info.param)); });

} // namespace
