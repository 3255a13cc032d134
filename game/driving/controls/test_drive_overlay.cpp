/*
 * Builds the test-drive screen in code and runs it: status buttons, a speed readout and on-screen
 * driving controls. AddTestDriveOverlay creates the widgets and stores references to them, Start
 * finds the vehicle and camera, and Update then reads keys and touch controls. The handlers that
 * change settings or the camera finish with ShowState, which brings labels and visible controls
 * into line. The steering flags are read with tilt ahead of wheel, so text, layout and input
 * agree.
 */
#include "game/driving/controls/test_drive_overlay.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/ui/canvas.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/art/sprite_art.h"
#include "game/state/control_settings.h"
#include "game/state/sound_manager.h"
#include "game/ui/ui_builders.h"

#include <cmath>
#include <cstdio>

namespace game {

using engine::ControllerType;
using engine::GameObject;
using engine::Vector2;
using engine::VehicleSettings;

namespace {
// Places an element by a corner of the canvas: `anchor` (0 … 1 each way) is both the anchor
// and the pivot, `offset` moves it inwards in canvas units.
void Pin(GameObject* go, Vector2 anchor, Vector2 offset) {
    // One point serves as anchor and pivot, so the offset is the gap to that point of the canvas;
    // at the top right (1, 1) inward means negative values, such as -30, -30.
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->pivot = anchor;
    rect->anchoredPosition = offset;
}

engine::Button* SmallButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size) {
    engine::Button* b = ui::MakeButton(parent, name, "", Vector2(0.f), size, engine::Color(0.1f, 0.12f, 0.16f, 0.8f));
    Pin(b->gameObject(), anchor, offset);
    b->GetComponent<engine::Image>()->sprite.name = art::SpriteNames::kButton;
    return b;
}

engine::Text* LabelOf(engine::Button* b) {
    auto* label = b->gameObject()->GetComponentInChildren<engine::Text>();
    label->fontSize = 34;
    return label;
}

engine::GameObject* Control(GameObject* parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size,
                            const char* sprite, engine::Color color) {
    engine::Image* image = ui::MakeImage(parent, name, Vector2(0.f), size, color, sprite);
    Pin(image->gameObject(), anchor, offset);
    return image->gameObject();
}

engine::TouchButton* Pedal(GameObject* parent, const char* name, Vector2 anchor, Vector2 offset, Vector2 size,
                           const char* sprite, engine::Color color) {
    return Control(parent, name, anchor, offset, size, sprite, color)->AddComponent<engine::TouchButton>();
}
} // namespace

std::string_view ControllerTypeName() {
    // The same words as the settings page, so the two places name a choice alike.
    return ControlSettings::Label(VehicleSettings::Instance().controllerType);
}

// Tilt is tested first, so it is the style named if both flags are set.
const char* SteeringStyleName() {
    const VehicleSettings& s = VehicleSettings::Instance();
    return s.steerByTilt ? "Tilt" : s.steerWithWheel ? "Wheel" : "Buttons";
}

const char* CameraModeName(int mode) {
    // The order must follow the chase camera's mode values, because the mode number is the index.
    // A mode outside the range gives "?".
    static const char* names[] = {"Third person", "Hood", "Wheel", "Fixed", "Cinematic", "Top", "Orbit"};
    return mode >= 0 && mode < engine::ChaseCamera::kModeCount ? names[mode] : "?";
}

TestDriveOverlay* AddTestDriveOverlay() {
    art::RegisterArtSprites();
    GameObject* canvas = ui::MakeCanvas("TestDriveCanvas", 10);
    auto* overlay = canvas->AddComponent<TestDriveOverlay>();
    const Vector2 size(430.f, 76.f);
    const Vector2 topLeft(0.f, 1.f);
    // Each row sits 86 below the last: 76 of button height and a gap of 10.
    engine::Button* controller = SmallButton(canvas, "ControllerBtn", topLeft, {30.f, -30.f}, size);
    engine::Button* steering = SmallButton(canvas, "SteeringBtn", topLeft, {30.f, -116.f}, size);
    engine::Button* camera = SmallButton(canvas, "CameraBtn", topLeft, {30.f, -202.f}, size);
    engine::Button* menu = SmallButton(canvas, "MenuBtn", {1.f, 1.f}, {-30.f, -30.f}, {220.f, 76.f});
    overlay->controllerLabel = LabelOf(controller);
    overlay->steeringLabel = LabelOf(steering);
    overlay->cameraLabel = LabelOf(camera);
    LabelOf(menu)->text = "Menu";
    // The click handlers hold a checked reference, so a click after the overlay is gone does
    // nothing.
    engine::Ref<TestDriveOverlay> self = overlay;
    controller->onClick.AddListener([self] {
        if (auto* o = self.get()) o->NextControllerType();
    });
    steering->onClick.AddListener([self] {
        if (auto* o = self.get()) o->NextSteeringStyle();
    });
    camera->onClick.AddListener([self] {
        if (auto* o = self.get()) o->NextCameraMode();
    });
    menu->onClick.AddListener([self] {
        if (auto* o = self.get()) o->BackToMenu();
    });
    // The speed on a dark plate, so it reads over pale buildings and sky too.
    engine::Image* speedPanel =
        ui::MakeImage(canvas, "SpeedPanel", Vector2(0.f), {330.f, 96.f}, engine::Color(0.f, 0.f, 0.f, 0.55f));
    // The plate ignores presses, so it does not block what lies under it.
    speedPanel->raycastTarget = false;
    // The menu button ends 30 + 76 = 106 below the top edge, so 117 leaves a gap of 11.
    Pin(speedPanel->gameObject(), {1.f, 1.f}, {-20.f, -117.f});
    engine::Text* speed = ui::MakeText(speedPanel->gameObject(), "Speed", "0 km/h", Vector2(0.f), {310.f, 90.f}, 64,
                                       engine::Colors::white, engine::TextAnchor::MiddleRight);
    overlay->speedLabel = speed;
    // The keys on a dark strip, so they read over white road markings too.
    engine::Image* hintPanel =
        ui::MakeImage(canvas, "HintPanel", Vector2(0.f), {1180.f, 48.f}, engine::Color(0.f, 0.f, 0.f, 0.55f));
    hintPanel->raycastTarget = false;
    // Anchor and pivot at the middle of the bottom edge keep the strip centred at any canvas
    // width.
    Pin(hintPanel->gameObject(), {0.5f, 0.f}, {0.f, 8.f});
    ui::MakeText(hintPanel->gameObject(), "Hint",
                 "WASD drive   Space handbrake   Shift boost   Q/E tilt   C camera   Esc menu", Vector2(0.f),
                 {1150.f, 40.f}, 24, engine::Color(1.f, 1.f, 1.f, 0.9f));

    // On-screen controls, shown in mobile mode.
    GameObject* mobile = ui::MakeFill(canvas, "MobileControls");
    // One parent holds the touch controls, so ShowState can hide them in a single step.
    overlay->mobileControls = mobile;
    const engine::Color pad(1.f, 1.f, 1.f, 0.55f);
    // Gas covers 60 to 280 from the right edge, and the brake starts at 310; the handbrake sits at
    // height 300, clear of the brake's top at 280.
    overlay->gas = Pedal(mobile, "GasPedal", {1.f, 0.f}, {-60.f, 60.f}, {220.f, 300.f}, art::SpriteNames::kArrowUp,
                         engine::Color(0.3f, 1.f, 0.4f, 0.65f));
    overlay->brake = Pedal(mobile, "BrakePedal", {1.f, 0.f}, {-310.f, 60.f}, {220.f, 220.f},
                           art::SpriteNames::kArrowDown, engine::Color(1.f, 0.35f, 0.3f, 0.65f));
    overlay->handbrake = Pedal(mobile, "HandbrakeBtn", {1.f, 0.f}, {-310.f, 300.f}, {160.f, 160.f},
                               art::SpriteNames::kButtonRound, engine::Color(1.f, 0.8f, 0.2f, 0.6f));
    // The two arrows share a parent because they appear and vanish together.
    GameObject* buttons = ui::MakeFill(mobile, "SteerButtons");
    overlay->steerButtons = buttons;
    overlay->left =
        Pedal(buttons, "LeftBtn", {0.f, 0.f}, {60.f, 60.f}, {220.f, 220.f}, art::SpriteNames::kArrowLeft, pad);
    overlay->right =
        Pedal(buttons, "RightBtn", {0.f, 0.f}, {320.f, 60.f}, {220.f, 220.f}, art::SpriteNames::kArrowRight, pad);
    // Pinned by its corner at first; once the pivot moves to the middle, the same offset of 250
    // marks the centre, so a wheel 380 wide starts 60 from the edge.
    GameObject* wheel = Control(mobile, "SteeringWheel", {0.f, 0.f}, {250.f, 250.f}, {380.f, 380.f},
                                art::SpriteNames::kSteeringWheel, pad);
    // The wheel turns about its middle.
    wheel->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
    overlay->wheel = wheel->AddComponent<engine::TouchSteeringWheel>();
    overlay->steerWheel = overlay->wheel->gameObject();
    return overlay;
}

engine::VehicleController* TestDriveOverlay::player() const { return player_.get(); }

void TestDriveOverlay::Start() {
    // The first vehicle not driven by AI becomes the player's. The search runs here once, so the
    // vehicle has to exist by now to be found.
    for (engine::VehicleController* v : engine::VehicleController::FindAll())
        if (!v->aiDriven) {
            player_ = v;
            break;
        }
    for (engine::ChaseCamera* c : GameObject::FindObjectsOfType<engine::ChaseCamera>()) {
        camera_ = c;
        break;
    }
    // Comes last because the camera label reads the camera found above.
    ShowState();
}

void TestDriveOverlay::NextControllerType() {
    // The choice is the player's setting: stored, so the next drive and the next run keep it.
    ControlSettings::Choose(ControlSettings::Next(VehicleSettings::Instance().controllerType));
    SoundManager::Click();
    ShowState();
}

void TestDriveOverlay::NextSteeringStyle() {
    // Each branch leaves at most one flag set: none, wheel, tilt, then none again.
    VehicleSettings& s = VehicleSettings::Instance();
    // Buttons → wheel → tilt → buttons.
    if (s.steerByTilt) {
        s.steerByTilt = false;
        s.steerWithWheel = false;
    } else if (s.steerWithWheel) {
        s.steerWithWheel = false;
        s.steerByTilt = true;
    } else {
        s.steerWithWheel = true;
    }
    SoundManager::Click();
    ShowState();
}

void TestDriveOverlay::NextCameraMode() {
    if (auto* c = camera_.get()) c->NextMode();
    ShowState();
}

void TestDriveOverlay::BackToMenu() {
    SoundManager::Click();
    engine::SceneManager::LoadScene(menuScene);
}

void TestDriveOverlay::ShowState() {
    const VehicleSettings& s = VehicleSettings::Instance();
    const bool mobile = s.controllerType == ControllerType::mobile;
    if (auto* t = controllerLabel.get()) t->text = "Controls: " + std::string(ControllerTypeName());
    if (auto* t = steeringLabel.get()) t->text = std::string("Steering: ") + SteeringStyleName();
    if (auto* t = cameraLabel.get())
        t->text = std::string("Camera: ") + (camera_ ? CameraModeName(static_cast<int>(camera_->mode())) : "none");
    if (auto* go = mobileControls.get()) go->SetActive(mobile);
    if (auto* go = steerButtons.get()) go->SetActive(!s.steerWithWheel && !s.steerByTilt);
    // The wheel also gives way to tilt, matching how Update picks the steering source.
    if (auto* go = steerWheel.get()) go->SetActive(s.steerWithWheel && !s.steerByTilt);
}

void TestDriveOverlay::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::C)) NextCameraMode();
    if (engine::Input::BackPressed()) {
        BackToMenu();
        // Leaving ends this frame's work, so no more input is written once the menu is requested.
        return;
    }
    engine::VehicleController* v = player_.get();
    const VehicleSettings& s = VehicleSettings::Instance();
    // In other modes the vehicle's inputs are left alone, so nothing here overwrites what a
    // keyboard or pad feeds in.
    if (v && s.controllerType == ControllerType::mobile) {
        // Generic because buttons and the wheel are different types; a missing control reads as 0.
        auto in = [](const auto& control) { return control ? control->input() : 0.f; };
        v->gasInput = in(gas);
        v->brakeInput = in(brake);
        v->handbrakeInput = in(handbrake);
        // The clamp caps a strong lean: with a sensitivity of 2, a reading of 0.3 steers 0.6,
        // while 0.7 stops at 1.
        if (s.steerByTilt) {
            // Leaning the phone moves gravity into x; the sensitivity sets how much lean is full lock.
            v->steerInput = engine::Mathf::Clamp(engine::Input::acceleration().x * s.tiltSensitivity, -1.f, 1.f);
        } else if (s.steerWithWheel) {
            v->steerInput = in(wheel);
        } else {
            v->steerInput = in(right)-in(left);
        }
    }
    if (v) {
        // Reversing shows a positive speed: -12.6 becomes 13.
        const int kmh = static_cast<int>(std::lround(std::abs(v->speedKmh())));
        // The label is rewritten only when the rounded number changes, not on each frame.
        if (kmh != shownSpeed_) {
            shownSpeed_ = kmh;
            char buf[32];
            std::snprintf(buf, sizeof buf, "%d km/h", kmh);
            if (auto* t = speedLabel.get()) t->text = buf;
        }
    }
}

} // namespace game
