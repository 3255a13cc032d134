/*
 * Turns touch widgets and device tilt into vehicle inputs, one pass per frame: arrange the widgets
 * for the steering style, read them into fields, then copy the fields into the vehicles. The
 * steering style lives in the shared vehicle settings, so a change made there shows up at the next
 * pass. The vehicle list is refilled when the panel is enabled and when a player vehicle spawns.
 * Camera presets and the pause popup work apart from this loop, though pausing acts on the global
 * time scale.
 */
#include "game/driving/controls/mobile_buttons.h"

#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/touch_button.h"
#include "engine/vehicle/touch_steering_wheel.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_events.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/play/in_game_manager.h"

#include <algorithm>

namespace game {

using engine::GameObject;
using engine::Vector3;

namespace {
// A full press of 1 gives a boost of 2.5; a half press gives 1.25, and anything below 0.4 is
// raised to 1.
constexpr float kNosScale = 2.5f;
constexpr float kPresetSeconds = 0.8f;
constexpr float kPauseFreezeDelay = 2.f;

GameObject* ObjectOf(const engine::Component* widget) { return widget ? widget->gameObject() : nullptr; }
bool IsShown(const engine::Component* widget) {
    GameObject* o = ObjectOf(widget);
    return o && o->activeSelf();
}
void Show(const engine::Component* widget, bool on) {
    if (GameObject* o = ObjectOf(widget))
        if (o->activeSelf() != on) o->SetActive(on);
}
void Show(const engine::Ref<GameObject>& object, bool on) {
    if (GameObject* o = object.get())
        if (o->activeSelf() != on) o->SetActive(on);
}
// Interface widgets stand at canvas points; a 3D position keeps the canvas point in x and y.
bool CanvasPoint(const engine::Component* widget, Vector3& out) {
    // On failure `out` is left untouched, so a caller keeps the value it had.
    GameObject* o = ObjectOf(widget);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    const engine::Vector2 p = rect->position();
    out = Vector3(p.x, p.y, 0.f);
    return true;
}
void MoveTo(const engine::Component* widget, const Vector3& point) {
    GameObject* o = ObjectOf(widget);
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr)
        rect->SetPosition(engine::Vector2(point.x, point.y));
}
} // namespace

float MobileButtons::GetInput(const engine::TouchButton* widget) { return widget ? widget->input() : 0.f; }
float MobileButtons::GetInput(const engine::TouchSteeringWheel* widget) { return widget ? widget->input() : 0.f; }

void MobileButtons::Start() {
    // The camera reference has to be set first, because the start pose read below becomes view
    // preset 1.
    if (InGameManager* manager = InGameManager::instance->get()) myCam = manager->inGameCamera;
    if (GameObject* number = GameObject::Find("NumberText")) camNumberText = number->GetComponent<engine::Text>();
    UpdateCamText();
    if (GameObject* cam = myCam.get()) {
        camInitPos = cam->transform()->localPosition();
        camInitRotation = cam->transform()->localRotation();
    }
    if (engine::VehicleSettings::Instance().controllerType == engine::ControllerType::mobile) {
        // The brake's place is noted before the tilt layout can move it; the other two styles put
        // it back here.
        CanvasPoint(brakeButton.get(), orgBrakeButtonPos);
        return;
    }
    // Keys or a pad drive the vehicles: no on-screen controls and no input from this panel.
    HideAllControls();
    // Left running, Update would overwrite the vehicles' inputs each frame with readings of hidden
    // widgets.
    SetEnabled(false);
}

void MobileButtons::HideAllControls() {
    // The casts give the pointers one common type, which the braced list needs to loop over them.
    for (const engine::Component* widget : {static_cast<const engine::Component*>(gasButton.get()),
                                            static_cast<const engine::Component*>(leftButton.get()),
                                            static_cast<const engine::Component*>(rightButton.get()),
                                            static_cast<const engine::Component*>(brakeButton.get()),
                                            static_cast<const engine::Component*>(steeringWheel.get()),
                                            static_cast<const engine::Component*>(handbrakeButton.get()),
                                            static_cast<const engine::Component*>(NOSButton.get())})
        Show(widget, false);
    Show(gearButton, false);
    // The steering style is a choice between on-screen controls: it goes with them.
    for (const char* name : {"ArrowsStyleBtn", "TiltStyleBtn", "WheelStyleBtn"})
        if (GameObject* style = GameObject::Find(name)) style->SetActive(false);
}

void MobileButtons::OnEnable() {
    engine::Ref<MobileButtons> self(this);
    // The callback checks a reference instead of using a bare pointer, as the panel may be gone
    // when a vehicle spawns. AI vehicles need no refresh because FeedVehicles skips them.
    spawnListener_ = engine::VehicleEvents::AddSpawnedListener([self](engine::VehicleController& vehicle) {
        if (MobileButtons* panel = self.get())
            if (!vehicle.aiDriven) panel->GetVehicles();
    });
    // Picks up the vehicles that are already present, for which no spawn event will come.
    GetVehicles();
}

void MobileButtons::OnDisable() {
    // An id of 0 stands for no listener, and resetting it keeps a second call from removing it
    // twice.
    if (spawnListener_ != 0) engine::VehicleEvents::RemoveSpawnedListener(spawnListener_);
    spawnListener_ = 0;
}

void MobileButtons::GetVehicles() {
    carControllers.clear();
    for (engine::VehicleController* controller : engine::VehicleController::FindAll())
        carControllers.emplace_back(controller);
}

void MobileButtons::Update() {
    LayOutForStyle();
    ReadInputs();
    FeedVehicles();
}

// Makes the flags agree and shows the matching controls. The wheel is tested first and clears
// tilt, so it wins if both flags are set.
void MobileButtons::LayOutForStyle() {
    engine::VehicleSettings& settings = engine::VehicleSettings::Instance();
    if (settings.steerWithWheel) {
        settings.steerByTilt = false;
        // The brake moves back only when the wheel changes from hidden to shown, not on each
        // frame.
        if (steeringWheel && !IsShown(steeringWheel.get())) {
            Show(steeringWheel.get(), true);
            MoveTo(brakeButton.get(), orgBrakeButtonPos);
        }
        Show(leftButton.get(), false);
        Show(rightButton.get(), false);
    }
    if (settings.steerByTilt) {
        settings.steerWithWheel = false;
        Vector3 leftAt;
        // Tilt needs no arrows, so the brake takes the place of the left one, whose position is
        // read even when it is already hidden.
        if (CanvasPoint(leftButton.get(), leftAt)) MoveTo(brakeButton.get(), leftAt);
        Show(steeringWheel.get(), false);
        Show(leftButton.get(), false);
        Show(rightButton.get(), false);
    }
    if (!settings.steerWithWheel && !settings.steerByTilt) {
        Show(steeringWheel.get(), false);
        // A hidden left arrow marks a change into this style, so this is when the brake returns to
        // its start point.
        if (leftButton && !IsShown(leftButton.get())) {
            MoveTo(brakeButton.get(), orgBrakeButtonPos);
            Show(leftButton.get(), true);
        }
        Show(rightButton.get(), true);
    }
}

void MobileButtons::ReadInputs() {
    const engine::VehicleSettings& settings = engine::VehicleSettings::Instance();
    gasInput = GetInput(gasButton.get());
    brakeInput = GetInput(brakeButton.get());
    leftInput = GetInput(leftButton.get());
    rightInput = GetInput(rightButton.get());
    steeringWheelInput = GetInput(steeringWheel.get());
    // Tilt counts as zero in the other styles, so it can stay in the steering sum.
    gyroInput = settings.steerByTilt ? engine::Input::acceleration().x * settings.tiltSensitivity : 0.f;
    handbrakeInput = GetInput(handbrakeButton.get());
    // A released boost button still sends 1: the boost multiplies the drive.
    NOSInput = std::clamp(GetInput(NOSButton.get()) * kNosScale, 1.f, kNosScale);
}

void MobileButtons::FeedVehicles() {
    // Both arrows held together cancel out: 1 - 1 = 0.
    const float steer = gyroInput + steeringWheelInput + rightInput - leftInput;
    for (const engine::Ref<engine::VehicleController>& ref : carControllers) {
        engine::VehicleController* vehicle = ref.get();
        // A skipped vehicle keeps the inputs it last had; nothing here resets them.
        if (!vehicle || !vehicle->canControl || vehicle->aiDriven) continue;
        vehicle->gasInput = gasInput;
        vehicle->brakeInput = brakeInput;
        vehicle->steerInput = steer;
        vehicle->handbrakeInput = handbrakeInput;
        vehicle->boostInput = NOSInput;
    }
}

// Only the flags change here; Update rearranges the widgets on its next run. The two flags are set
// as a pair so that cases 0 to 2 never leave both on.
void MobileButtons::ChangeController(std::int32_t index) {
    engine::VehicleSettings& settings = engine::VehicleSettings::Instance();
    switch (index) {
    case 0:
        settings.steerByTilt = false;
        settings.steerWithWheel = false;
        break;
    case 1:
        settings.steerByTilt = true;
        settings.steerWithWheel = false;
        break;
    case 2:
        settings.steerByTilt = false;
        settings.steerWithWheel = true;
        break;
    default:
        break;
    }
}

void MobileButtons::CameraChange() {
    camChangeValue += 1;
    // The count wraps from 4 to 1, since preset 1 is the starting view.
    if (camChangeValue >= 5) camChangeValue = 1;
    if (GameObject* cam = myCam.get()) {
        // Slide and turn run side by side over the same 0.8 s in local space, so the camera
        // arrives and finishes turning together.
        auto preset = [cam](float x, float y, float z, engine::TweenArgs turn) {
            engine::Tween::MoveTo(cam, {.x = x,
                                        .y = y,
                                        .z = z,
                                        .time = kPresetSeconds,
                                        .easetype = engine::EaseType::linear,
                                        .islocal = true});
            turn.time = kPresetSeconds;
            turn.easetype = engine::EaseType::linear;
            turn.islocal = true;
            engine::Tween::RotateTo(cam, std::move(turn));
        };
        switch (camChangeValue) {
        case 1:
            // The starting view is restored at once, without a tween.
            cam->transform()->SetLocalPosition(camInitPos);
            cam->transform()->SetLocalRotation(camInitRotation);
            break;
        case 2:
            preset(-8.f, 1.f, 0.f, {.x = 11.f, .y = 70.f, .z = 0.f});
            break;
        case 3:
            // 290 degrees equals -70, which mirrors the view from the other side.
            preset(8.f, 1.f, 0.f, {.x = 11.f, .y = 290.f, .z = 0.f});
            break;
        case 4:
            // From 8.2 along local z the half turn makes the camera look back.
            preset(0.13f, -0.44f, 8.2f, {.y = -180.f});
            break;
        default:
            break;
        }
    }
    UpdateCamText();
}

void MobileButtons::UpdateCamText() {
    if (engine::Text* text = camNumberText.get()) text->text = std::to_string(camChangeValue);
}

void MobileButtons::ChangeCamera() {
    const std::vector<engine::ChaseCamera*> cameras = GameObject::FindObjectsOfType<engine::ChaseCamera>();
    if (!cameras.empty()) cameras.front()->NextMode();
}

void MobileButtons::NormalCamera() {
    if (ChaseCameraControl* chase = ChaseCameraControl::instance->get()) chase->NormalCam();
}

void MobileButtons::Pause() {
    Show(pausePopUp, true);
    Invoke(&MobileButtons::TimeScaleZero, kPauseFreezeDelay); // the popup gets 2 s to come in
}

void MobileButtons::TimeScaleZero() { engine::Time::SetTimeScale(0.f); }

void MobileButtons::Resume() {
    engine::Time::SetTimeScale(1.f);
    Show(pausePopUp, false);
}

void MobileButtons::Close() {
    engine::Time::SetTimeScale(1.f);
    Show(pausePopUp, false);
}

void MobileButtons::Home() {
    // The time scale is global and Pause may have set it to 0, so it returns to 1 before the next
    // scene loads.
    engine::Time::SetTimeScale(1.f);
    Show(pausePopUp, false);
    engine::SceneManager::LoadScene("MenuScene");
}

void MobileButtons::Restart() {
    engine::Time::SetTimeScale(1.f);
    engine::SceneManager::LoadScene(engine::SceneManager::ActiveSceneName());
}

void MobileButtons::MoreGames() {
    engine::Device::OpenURL(moreGamesUrl);
    engine::Time::SetTimeScale(1.f);
    Show(pausePopUp, false);
}

void MobileButtons::LoadGame(const std::string& levelName) {
    (void)levelName; // the loading page opens the scene chosen in _SceneToLoad
    engine::SceneManager::LoadScene("Loading");
}

} // namespace game
