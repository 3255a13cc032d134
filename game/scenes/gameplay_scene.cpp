/*
 * Assembles the play scene when the SceneManager runs the registered builder. The InGameManager is
 * the shared state: the helpers store cameras, vehicles, pages, levels or maps in it, and later
 * helpers read them back, so the order of calls matters. Free roam builds the gate area and the
 * maps; the other modes build the career levels, and multiplayer then sets up a race on one of
 * them. In both cases a MapBounds object gets a callback that puts the vehicle back.
 */
#include "game/scenes/gameplay_scene.h"

#include "engine/base/log.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/vehicle/chase_camera.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/content/play_scene_start.h"
#include "game/content/race_opponent.h"
#include "game/driving/cameras/camera_follow.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/layout/map_bounds.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/gameplay_cues.h"
#include "game/scenes/gameplay_levels.h"
#include "game/scenes/gameplay_maps.h"
#include "game/scenes/gameplay_pages.h"
#include "game/scenes/gameplay_vehicles.h"
#include "game/scenes/shared_objects.h"
#include "game/state/control_settings.h"
#include "game/state/game_enums_manager.h"

#include <algorithm>
#include <string>

namespace game {

using engine::GameObject;
using engine::Vector3;
using Mode = ModeSelectManager::ModeType;

namespace {

constexpr int kRaceOpponents = 3;

// Both cameras carry the same tag and depth and start inactive, so whoever switches one on should
// keep the other off. Free roam and the race switch on the chase camera; BuildCareer touches
// neither.
void BuildCameras(InGameManager& m) {
    GameObject* follow = GameObject::Create("InGameCamera");
    follow->tag = "MainCamera";
    follow->AddComponent<engine::Camera>()->depth = 1.f;
    follow->AddComponent<CameraFollow>();
    follow->SetActive(false);
    m.inGameCamera = follow;

    GameObject* chase = GameObject::Create("ChaseCamera");
    chase->tag = "MainCamera";
    chase->AddComponent<engine::Camera>()->depth = 1.f;
    chase->AddComponent<engine::ChaseCamera>();
    chase->AddComponent<ChaseCameraControl>();
    chase->SetActive(false);
    m.chaseCamera = chase;
}

// The vehicle of the chosen garage slot, with the riders on it.
GameObject* BuildVehicles(InGameManager& m) {
    // Builds a vehicle for every garage slot, in slot order, so an index into inGameCars is the
    // slot number. Only the chosen one gets riders. Returns null if there are no vehicles, which
    // the mode builders check for.
    const int count = play::VehicleCount();
    for (int i = 0; i < count; ++i)
        m.inGameCars.emplace_back(play::BuildPlayerVehicle(i));
    // This must come before the clamp: with a count of 0 the upper bound would be -1, below the
    // lower bound, which std::clamp does not allow. With 5 vehicles, a saved index of 7 becomes 4.
    if (m.inGameCars.empty()) return nullptr;
    const int chosen = std::clamp<int>(UpgradeManager::carIndex, 0, count - 1);
    GameObject* car = m.inGameCars[static_cast<std::size_t>(chosen)].get();
    play::BuildRiders(car);
    return car;
}

// A career layout lies on the levels' shared ground: off its edge the reset puts the vehicle back.
void BuildCareer(InGameManager& m, GameObject* car) {
    m.levelsBase = play::BuildLevelsBase();
    // Levels are numbered from 1 but stored from 0, so level n is at index n - 1. BuildRace relies
    // on this.
    for (int n = 1; n <= play::CareerLevelCount(); ++n)
        m.gameLevels.emplace_back(play::BuildCareerLevel(n));
    auto* bounds = GameObject::Create("MapBounds")->AddComponent<MapBounds>();
    bounds->IncludeGround(*m.levelsBase);
    bounds->vehicle = car;
    bounds->putBack = [manager = engine::Ref<InGameManager>(&m)] {
        if (InGameManager* g = manager.get()) g->ResetCarBtnClicked();
    };
}

// Free roam spans the gate area and the four maps: off any of them the vehicle goes back to the
// map's last checkpoint (the free-roam reset), or to the gate area's start before it has one.
void BuildFreeRoamBounds(InGameManager& m, const play::FreeRoamHub& hub, GameObject* car) {
    auto* bounds = GameObject::Create("MapBounds")->AddComponent<MapBounds>();
    if (engine::Transform* ground = hub.root->transform()->Find("StartGround"))
        bounds->IncludeGround(*ground->gameObject());
    // The themes were added in kMapNames order, so one index serves both lists; "City1" gives
    // "City1Ground". A map without such a child is skipped and adds nothing to the bounds.
    for (std::size_t i = 0; i < m.themes.size(); ++i)
        if (engine::Transform* ground = m.themes[i]->transform()->Find(std::string(play::kMapNames[i]) + "Ground"))
            bounds->IncludeGround(*ground->gameObject());
    bounds->vehicle = car;
    // Start and yaw are copied, because the hub is a local of BuildFreeRoam and is gone when this
    // runs. The theme is looked up at each call, and a missing controller, theme or container
    // falls through to the next case without a crash.
    bounds->putBack = [manager = engine::Ref<InGameManager>(&m), start = hub.start, yaw = hub.startYaw] {
        InGameManager* g = manager.get();
        GameObject* theme = g ? g->myTheme.get() : nullptr;
        SpawnpointContainer* container = theme ? theme->GetComponent<SpawnpointContainer>() : nullptr;
        if (container && container->currentFreeRoamCheckpoint) {
            g->ResetCarInFreeRoam();
        } else if (GameObject* vehicle = g ? g->myPlayerCar.get() : nullptr) {
            MapBounds::PlaceAtRest(*vehicle, start, yaw);
        }
    };
}

// Free roam: the vehicle at the gate area behind the chase camera, a random map and its gate.
void BuildFreeRoam(InGameManager& m, GameObject* car) {
    const play::FreeRoamHub hub = play::BuildFreeRoamHub();
    for (int i = 0; i < static_cast<int>(play::kMapNames.size()); ++i)
        m.themes.emplace_back(play::BuildFreeRoamMap(i));
    m.EnableRandomTheme();
    // Turns the drawn map back into its index, which selects the gate, the time and the target. If
    // the drawn map is not in the list, the index equals the list's size, 4, so the test below
    // fails, all gates stay inactive and the controller keeps its own values.
    const auto drawn = std::find(m.themes.begin(), m.themes.end(), m.myTheme);
    const int map = static_cast<int>(drawn - m.themes.begin());
    if (map < static_cast<int>(hub.gates.size())) {
        hub.gates[static_cast<std::size_t>(map)]->SetActive(true);
        m.seconds = play::MapSeconds(map, m.seconds);
        m.reachTargetScore = play::MapTargetScore(map, m.reachTargetScore);
    }
    if (car) {
        car->transform()->SetPosition(hub.start);
        car->transform()->SetEulerAngles(Vector3(0.f, hub.startYaw, 0.f));
        car->SetActive(true);
        m.myPlayerCar = car;
    }
    m.chaseCamera->SetActive(true);
    // Comes last because it reads the finished list of maps as well as the hub.
    BuildFreeRoamBounds(m, hub, car);
}

// A race on a career layout against three AI vehicles; no countdown, the finish decides.
void BuildRace(InGameManager& m, GameObject* car, PlaySceneStart& start) {
    // Level 1 gives index 0, and a number past the end gives the last level. The inner max keeps
    // the upper bound at 0 when there are no levels, since the empty check only follows on the
    // next line.
    const int k = std::clamp<int>(GameEnumsManager::currentLevelNumber - 1, 0,
                                  std::max(0, static_cast<int>(m.gameLevels.size()) - 1));
    if (m.gameLevels.empty()) return;
    m.currentLevelObj = m.gameLevels[static_cast<std::size_t>(k)];
    m.currentLevelObj->SetActive(true);
    m.levelsBase->SetActive(true);
    m.myLevelData = m.currentLevelObj->GetComponent<LevelData>();
    if (car) {
        car->SetActive(true);
        m.myPlayerCar = car;
    }
    m.chaseCamera->SetActive(true);
    // This is a copy, so adding the finish as the last waypoint leaves the level's own checkpoint
    // list as it was.
    std::vector<engine::Ref<GameObject>> route = m.myLevelData->checkpoints;
    route.emplace_back(GameObject::Find("Finish"));
    const int chosen = std::clamp<int>(UpgradeManager::carIndex, 0, std::max(0, play::VehicleCount() - 1));
    for (int i = 0; i < kRaceOpponents; ++i) {
        // Opponents take the slots after the player's and wrap around: with 5 vehicles and slot 4
        // chosen they get 0, 1 and 2. With fewer than 4 vehicles, one of them also gets the
        // player's slot. The max avoids a division by zero.
        GameObject* racer = play::BuildRacerVehicle((chosen + 1 + i) % std::max(1, play::VehicleCount()),
                                                    "Racer" + std::to_string(i + 1));
        auto* driver = racer->AddComponent<RaceOpponent>();
        driver->waypoints = route;
        // Skill rises by 0.06 per opponent: 0.80, 0.86 and 0.92.
        driver->skill = 0.8f + 0.06f * static_cast<float>(i);
        start.racers.emplace_back(racer);
    }
}

void BuildGamePlayObjects() {
    BuildSoundManager();
    ControlSettings::Apply(); // before the driving panel starts: it shows or hides the touch controls
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles(Vector3(50.f, 30.f, 0.f));
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    GameObject* root = GameObject::Create("InGameManager");
    InGameManager& manager = *root->AddComponent<InGameManager>();
    BuildCameras(manager);
    GameObject* car = BuildVehicles(manager);
    // The pages come after the controller whose fields they fill, and before the mode's own
    // objects.
    play::BuildPlayPages(manager);
    play::BuildDriveCues();

    const Mode mode = ModeSelectManager::modetype;
    if (mode != Mode::freeRoam) BuildCareer(manager, car);
    // Created after the controller, so it starts after the controller has chosen the level.
    auto* start = GameObject::Create("PlaySceneStart")->AddComponent<PlaySceneStart>();
    if (mode == Mode::freeRoam) BuildFreeRoam(manager, car);
    // Needs the levels that BuildCareer has stored two steps earlier, and the start object, which
    // collects the racers.
    if (mode == Mode::multiplayer) BuildRace(manager, car, *start);
}

} // namespace

// Call this before the scene is loaded. It hands over the builder as a function, and the block
// template is registered first so that block stacks can copy it.
void RegisterGamePlayScene() {
    play::RegisterScoreBlockTemplate();
    engine::SceneManager::Register(kGamePlayScene, BuildGamePlayObjects);
}

} // namespace game
