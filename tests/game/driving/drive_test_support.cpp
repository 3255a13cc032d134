/*
 * Builds the scene objects that the drive's tests run on: box and four-wheeled vehicles, trigger
 * volumes, levels with checkpoints, and a manager with its interface tree. The builders create
 * named objects, fill in their fields and hand back a raw pointer to the main object or component.
 * MakeLevel makes its triggers through MakeTriggerBox, as children of the level. MakeManager links
 * the interface to the manager but no vehicles or levels, so a test adds these itself while its
 * scene is being built.
 */
#include "tests/game/driving/drive_test_support.h"

#include "engine/physics/wheel_collider.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/ui/ui_builders.h"

#include <array>

namespace drive_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A single box on the same object as the rigidbody, with no wheels or controller. While the body
// is kinematic it stays where it was put; a test that watches the manager hold and release it must
// first call SetKinematic(false), or the hold would not show.
GameObject* MakePlayerBody(const std::string& name, Vector3 position, bool kinematic) {
    auto* car = GameObject::Create(name);
    car->tag = "Player";
    car->transform()->SetPosition(position);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass = 1000.f;
    body->SetKinematic(kinematic);
    car->AddComponent<engine::BoxCollider>()->size = Vector3(2.f, 1.f, 4.f);
    return car;
}

GameObject* MakeWheeledCar(const std::string& name, Vector3 position, bool ground) {
    if (ground) {
        auto* road = GameObject::Create(name + "_Road");
        // The road box is 1 unit high, so a centre 1.2 below the car puts its top 0.7 below: for a
        // car at y 0.7 the road surface lies at y 0.
        road->transform()->SetPosition(Vector3(position.x, position.y - 1.2f, position.z));
        road->AddComponent<engine::BoxCollider>()->size = Vector3(400.f, 1.f, 400.f);
    }
    auto* car = GameObject::Create(name);
    car->tag = "Player";
    car->transform()->SetPosition(position);
    auto* body = car->AddComponent<engine::Rigidbody>();
    body->mass = 1200.f;
    // The shell is a child raised by 0.4 and is 0.7 high, so its underside is 0.05 above the
    // wheels' origins and the wheels, not the shell, carry the car.
    auto* shell = GameObject::Create(name + "_Body", car);
    shell->transform()->SetLocalPosition(Vector3(0.f, 0.4f, 0.f));
    shell->AddComponent<engine::BoxCollider>()->size = Vector3(1.8f, 0.7f, 4.2f);
    // Offsets from the car's origin: the pair at z 1.4 is in front, the pair at z -1.4 behind,
    // with x -0.8 and 0.8 for the two sides.
    const std::array<Vector3, 4> spots = {Vector3(-0.8f, 0.f, 1.4f), Vector3(0.8f, 0.f, 1.4f),
                                          Vector3(-0.8f, 0.f, -1.4f), Vector3(0.8f, 0.f, -1.4f)};
    for (std::size_t i = 0; i < spots.size(); ++i) {
        auto* wheel = GameObject::Create(name + "_Wheel" + std::to_string(i), car);
        wheel->transform()->SetLocalPosition(spots[i]);
        wheel->AddComponent<engine::WheelCollider>();
    }
    // Added last, so the wheels are already children of the car when the controller comes into
    // being.
    car->AddComponent<engine::VehicleController>();
    return car;
}

// The position is set with SetPosition after parenting, unlike the wheels' SetLocalPosition, so it
// is a place in the world and not an offset from `parent`. No rigidbody is added, which keeps the
// box static.
GameObject* MakeTriggerBox(const std::string& name, Vector3 position, Vector3 size, GameObject* parent) {
    auto* box = GameObject::Create(name, parent);
    box->transform()->SetPosition(position);
    auto* collider = box->AddComponent<engine::BoxCollider>();
    collider->size = size;
    collider->isTrigger = true;
    return box;
}

// The component exists before its fields are filled in, so nothing may run the manager until this
// returns. Pages and timer backgrounds end up switched off, while the buttons and ticks stay on. A
// test that needs an open page, such as the mission page, switches it on itself.
game::InGameManager* MakeManager() {
    namespace ui = game::ui;
    auto* manager = GameObject::Create("InGameManager")->AddComponent<game::InGameManager>();
    auto* canvas = ui::MakeCanvas("InLevelCanvas");
    // The listener holds a Ref and looks the manager up at the press, so a button that outlives
    // its manager does nothing. The tests tap the buttons by the names given here, so a rename
    // must be made in both places.
    auto route = [manager](engine::Button* button) {
        engine::Ref<game::InGameManager> m(manager);
        button->AddNamedListener([m](const std::string& name) {
            if (auto* live = m.get()) live->OnButtonClickEvent(name);
        });
    };
    route(ui::MakeButton(canvas, "PauseBtn", "II", Vector2(850.f, 450.f), Vector2(120.f, 120.f)));
    route(ui::MakeButton(canvas, "CharacterBtn", "C", Vector2(850.f, 300.f), Vector2(120.f, 120.f)));
    // Kept as an object but not routed: the tests call ResetCarBtnClicked directly and look at
    // this button just for its visibility.
    manager->levelsResetBtn =
        ui::MakeButton(canvas, "LevelsResetBtn", "R", Vector2(850.f, 150.f), Vector2(120.f, 120.f))->gameObject();
    // Both ticks share the character button's centre. The name picks the field, and it is compared
    // as a std::string because == on two `const char*` would compare addresses.
    for (const char* tickName : {"LevelsTick", "FreeRoamTick"}) {
        auto* tick = ui::MakeImage(canvas, tickName, Vector2(850.f, 300.f), Vector2(30.f, 30.f), engine::Colors::green);
        tick->raycastTarget = false; // the tick sits on the character button and must not take its presses
        (std::string(tickName) == "LevelsTick" ? manager->levelscharBtnTickImg : manager->freeRoamcharBtnTickImg) =
            tick->gameObject();
    }
    // The text is a child of its background, so switching the background off hides both. The same
    // holds for the free-roam timer and the score box below.
    auto* timerBg =
        ui::MakeImage(canvas, "LevelTimerBg", Vector2(0.f, 480.f), Vector2(300.f, 80.f), engine::Colors::black);
    manager->levelTimerBg = timerBg->gameObject();
    manager->levelTimerText =
        ui::MakeText(timerBg->gameObject(), "LevelTimerText", "", Vector2(0.f), Vector2(300.f, 80.f), 40);
    timerBg->gameObject()->SetActive(false);
    auto* frTimer =
        ui::MakeImage(canvas, "TimerBg", Vector2(-300.f, 480.f), Vector2(300.f, 80.f), engine::Colors::black);
    manager->timerBg = frTimer->gameObject();
    manager->timerText = ui::MakeText(frTimer->gameObject(), "TimerText", "", Vector2(0.f), Vector2(300.f, 80.f), 40);
    frTimer->gameObject()->SetActive(false);
    auto* scoreBg =
        ui::MakeImage(canvas, "ScoreBg", Vector2(300.f, 480.f), Vector2(300.f, 80.f), engine::Colors::black);
    manager->ingameScoreBg = scoreBg->gameObject();
    manager->scorePointsText =
        ui::MakeText(scoreBg->gameObject(), "ScoreText", "0", Vector2(0.f), Vector2(150.f, 80.f), 40);
    manager->targetValText =
        ui::MakeText(scoreBg->gameObject(), "TargetText", "", Vector2(100.f, 0.f), Vector2(150.f, 80.f), 40);
    scoreBg->gameObject()->SetActive(false);

    auto* popup = ui::MakeImage(canvas, "PreLevelFail", Vector2(0.f), Vector2(900.f, 600.f), engine::Colors::black);
    manager->preLevelFail = popup->gameObject();
    auto* bar = ui::MakeImage(popup->gameObject(), "PreLfBar", Vector2(0.f, -100.f), Vector2(600.f, 40.f),
                              engine::Colors::green);
    // A filled image can be drawn in part, which lets the bar drain while the popup waits.
    bar->type = engine::Image::Type::Filled;
    manager->preLfProgressBar = bar;
    manager->preLFCountdownText =
        ui::MakeText(popup->gameObject(), "PreLfCountdown", "5", Vector2(0.f, 100.f), Vector2(200.f, 100.f), 60);
    popup->gameObject()->SetActive(false);

    auto* pause = ui::MakeImage(canvas, "PausePage", Vector2(0.f), Vector2(900.f, 600.f), engine::Colors::black);
    manager->pausePage = pause->gameObject();
    route(ui::MakeButton(pause->gameObject(), "Pause_CloseBtn", "X", Vector2(0.f, -200.f), Vector2(200.f, 100.f)));
    pause->gameObject()->SetActive(false);

    auto* mission = ui::MakeImage(canvas, "MissionPage", Vector2(0.f), Vector2(900.f, 600.f), engine::Colors::black);
    manager->missionPage = mission->gameObject();
    manager->missionSecondsTxt =
        ui::MakeText(mission->gameObject(), "MissionSeconds", "", Vector2(0.f, 100.f), Vector2(400.f, 80.f), 40);
    manager->missionRewardsTxt =
        ui::MakeText(mission->gameObject(), "MissionRewards", "", Vector2(0.f, 0.f), Vector2(400.f, 80.f), 40);
    route(ui::MakeButton(mission->gameObject(), "Mission_CloseBtn", "GO", Vector2(0.f, -200.f), Vector2(200.f, 100.f)));
    mission->gameObject()->SetActive(false);

    // A bare object is enough here, since the tests read just its active flag.
    auto* preLc = GameObject::Create("PreLC");
    preLc->SetActive(false);
    manager->prelevelComplete = preLc;
    return manager;
}

// The triggers are children of the level, so switching the level off takes them out of play too.
// Names count from 1 and the list from 0: checkpoints[0] is "_Checkpoint1". With no checkpoints
// the list stays empty.
GameObject* MakeLevel(const std::string& name, float levelTime, int checkpoints) {
    auto* level = GameObject::Create(name);
    auto* data = level->AddComponent<game::LevelData>();
    data->levelTime = levelTime;
    // A reset before the first checkpoint is expected to put the vehicle here, at the origin.
    auto* start = MakeTriggerBox(name + "_Start", Vector3(0.f), Vector3(6.f, 3.f, 2.f), level);
    start->AddComponent<game::BaseTrigger>()->themetype = game::BaseTrigger::ThemeType::levelStartTrigger;
    data->levelStartTrigger = start;
    // Three checkpoints stand at z 20, 40 and 60. They are listed in driving order, which the
    // reset tests count on: one SetNextCheckpoint call must lead to z 20.
    for (int i = 0; i < checkpoints; ++i) {
        auto* cp = MakeTriggerBox(name + "_Checkpoint" + std::to_string(i + 1),
                                  Vector3(0.f, 0.f, 20.f * static_cast<float>(i + 1)), Vector3(8.f, 4.f, 2.f), level);
        cp->AddComponent<game::BaseTrigger>()->themetype = game::BaseTrigger::ThemeType::levelCheckpointTrigger;
        cp->SetActive(false);
        data->checkpoints.emplace_back(cp);
    }
    return level;
}

} // namespace drive_test
