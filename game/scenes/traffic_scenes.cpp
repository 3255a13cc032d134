/*
 * Builds a drivable test map from numbers in the design data and registers it as a scene. Opening
 * the scene reads the car count, applies the player's control choice, then builds everything in
 * one pass. Roads, lights, route, brake pads and barriers are placed from the same few lengths, so
 * changing one moves them together. The route must exist before the spawner, which takes its
 * container and spots, and the player before the bounds and the camera, which both refer to it.
 */
#include "game/scenes/traffic_scenes.h"

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/light.h"
#include "engine/physics/collider.h"
#include "engine/vehicle/chase_camera.h"
#include "game/art/city_art.h"
#include "game/data/design_data.h"
#include "game/data/design_node.h"
#include "game/driving/controls/test_drive_overlay.h"
#include "game/driving/layout/map_bounds.h"
#include "game/driving/play/ground_surface.h"
#include "game/driving/traffic/traffic_layers.h"
#include "game/driving/traffic/traffic_map.h"
#include "game/driving/traffic/traffic_vehicles.h"
#include "game/scenes/gameplay_vehicles.h"
#include "game/state/control_settings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

using engine::GameObject;
using engine::Vector3;
using traffic::TrafficPose;

namespace {

// The one design file behind the map sizes, the signal times and the car count.
constexpr const char* kData = "traffic.json";

// A number of the test map, kept to `range` (a loop far larger than the ground cannot be built).
float Map(const char* key, float fallback, DesignRange range) {
    // The fallback is passed along with the range, so each caller states its own default and
    // limits beside the name it reads.
    return DesignNode::Root(kData)["testMap"].Float(key, fallback, range);
}

// Sets the object itself and then each descendant, depth first. Children attached after this call
// keep whatever layer they have.
void SetLayerRecursively(GameObject* o, int layer) {
    o->layer = layer;
    for (engine::Transform* child : o->transform()->children())
        SetLayerRecursively(child->gameObject(), layer);
}

// Makes an object whose origin is at its foot: the box is raised by half its height, so a 16 high
// box is centred at 8 and its bottom rests at the given position.
GameObject* Solid(GameObject* parent, const std::string& name, const Vector3& position, const Vector3& size) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(position);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->center = {0.f, size.y * 0.5f, 0.f};
    return o;
}

// Lays the map out around the origin, with +x east and +z north. Traffic keeps to the right, so
// the eastbound lane of an east-west road lies on its -z side and the northbound lane of the
// avenue on its +x side.
void BuildTrafficTestMap(int carCount) {
    const float hx = Map("halfWidth", 440.f, {60.f, 480.f}); // loop road centre lines at x = ±hx …
    const float hz = Map("halfDepth", 250.f, {60.f, 480.f}); // … and z = ±hz
    const float road = Map("roadWidth", 12.f, {4.f, 40.f});
    const float sidewalk = Map("sidewalk", 3.f, {0.f, 10.f});
    const float lane = Map("laneOffset", 3.f, {0.f, 20.f}); // lane centre from the road's centre line
    const float avenueEnd = Map("avenueEnd", 330.f, {60.f, 490.f});
    const float spacing = Map("waypointSpacing", 12.f, {2.f, 100.f});
    const float keepClear = Map("keepClear", 56.f, {0.f, 200.f});
    const float padBefore = Map("brakePadBefore", 25.f, {0.f, 200.f});
    // With the defaults a square is 12 + 2 * 3 = 18 wide and half is 9. Road pieces end 9 short of
    // each junction's centre, so they meet the square's edge without overlapping it.
    const float block = road + 2.f * sidewalk; // crossing and corner squares
    const float half = block * 0.5f;
    // The three times are read separately, so the data must keep red equal to green plus orange
    // (10 = 7 + 3). Otherwise the two directions drift out of step.
    const float redSeconds = DesignValue<float>(kData, "signals/redSeconds", 10.f, {0.5, 600.0});
    const float greenSeconds = DesignValue<float>(kData, "signals/greenSeconds", 7.f, {0.5, 600.0});
    const float orangeSeconds = DesignValue<float>(kData, "signals/orangeSeconds", 3.f, {0.5, 600.0});

    // Light, sky and ground.
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.f, 30.f, 0.f});
    auto* sunLight = sun->AddComponent<engine::Light>();
    sunLight->type = engine::LightType::Directional;
    GameObject* ground = GameObject::Create("Ground");
    art::BuildGround(ground, art::GroundKind::Grass, 1000.f);
    auto* groundBox = ground->AddComponent<engine::BoxCollider>();
    // The box is 1 thick and centred at -0.52, which puts its top at -0.02. It reaches 500 from
    // the origin each way, beyond the largest avenue end and player start of 490.
    groundBox->size = {1000.f, 1.f, 1000.f};
    groundBox->center = {0.f, -0.52f, 0.f}; // just below the road tops
    ground->AddComponent<GroundSurface>()->kind = SurfaceKind::dirt;

    // Roads: the loop, its corners, the avenue and the two crossings where they meet.
    GameObject* roads = GameObject::Create("Roads");
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            traffic::BuildCrossing(roads, "Corner", {sx * hx, 0.f, sz * hz}, block, road);
    // Each loop side running east-west is split in two by its crossing. By default the western
    // piece goes from x = -431 to -9 and the eastern one from 9 to 431.
    for (float sz : {-1.f, 1.f}) {
        const std::string side = sz < 0.f ? "South" : "North";
        traffic::BuildCrossing(roads, side + "Crossing", {0.f, 0.f, sz * hz}, block, road);
        traffic::BuildRoad(roads, side + "RoadWest", {-hx + half, 0.f, sz * hz}, {-half, 0.f, sz * hz}, road, sidewalk);
        traffic::BuildRoad(roads, side + "RoadEast", {half, 0.f, sz * hz}, {hx - half, 0.f, sz * hz}, road, sidewalk);
    }
    for (float sx : {-1.f, 1.f}) {
        const std::string side = sx < 0.f ? "West" : "East";
        traffic::BuildRoad(roads, side + "Road", {sx * hx, 0.f, -hz + half}, {sx * hx, 0.f, hz - half}, road, sidewalk);
    }
    // The avenue is three pieces, leaving gaps for the crossings. By default the southern one runs
    // from z = -330 to -259, so avenueEnd has to exceed hz + half for it to point outwards.
    traffic::BuildRoad(roads, "AvenueSouth", {0.f, 0.f, -avenueEnd}, {0.f, 0.f, -hz - half}, road, sidewalk);
    traffic::BuildRoad(roads, "AvenueMiddle", {0.f, 0.f, -hz + half}, {0.f, 0.f, hz - half}, road, sidewalk);
    traffic::BuildRoad(roads, "AvenueNorth", {0.f, 0.f, hz + half}, {0.f, 0.f, avenueEnd}, road, sidewalk);

    // Lights: at each crossing the loop and the avenue take turns (red lasts green plus orange).
    GameObject* lights = GameObject::Create("TrafficLights");
    // Each light takes the shared times after it is built. With the defaults the loop is green for
    // 7 seconds and orange for 3 while the avenue waits out its 10 seconds of red; then they swap.
    auto light = [&](const std::string& name, Vector3 at, float facing, TrafficLight::Phase start) {
        TrafficLight* l = traffic::BuildTrafficLight(lights, name, {at, facing}, road * 0.5f, start, 0.f);
        l->redSeconds = redSeconds;
        l->greenSeconds = greenSeconds;
        l->orangeSeconds = orangeSeconds;
    };
    // Lights stand half a unit outside the crossing square, 9.5 from its centre by default, on the
    // side their traffic arrives from. They face against that traffic: eastbound cars head 90, so
    // their light is turned to 270.
    const float stop = half + 0.5f;
    using Phase = TrafficLight::Phase;
    // South crossing: the loop runs east on its outer lane; north crossing: west.
    light("SouthLoopEastbound", {-stop, 0.f, -hz - lane}, 270.f, Phase::Green);
    light("SouthLoopWestbound", {stop, 0.f, -hz + lane}, 90.f, Phase::Green);
    light("SouthAvenueNorthbound", {lane, 0.f, -hz - stop}, 180.f, Phase::Red);
    light("SouthAvenueSouthbound", {-lane, 0.f, -hz + stop}, 0.f, Phase::Red);
    light("NorthLoopWestbound", {stop, 0.f, hz + lane}, 90.f, Phase::Green);
    light("NorthLoopEastbound", {-stop, 0.f, hz - lane}, 270.f, Phase::Green);
    light("NorthAvenueNorthbound", {lane, 0.f, hz - stop}, 180.f, Phase::Red);
    light("NorthAvenueSouthbound", {-lane, 0.f, hz + stop}, 0.f, Phase::Red);

    // The traffic's route: counter-clockwise on the loop's outer lanes, starting west of the
    // south crossing so the first cars are near the player.
    const float ox = hx + lane, oz = hz + lane;
    // The first point lies partway along the south side, in line with the last and second points,
    // so it moves the start without adding a bend. By default it is (-220, -253) and the first leg
    // runs east to (443, -253).
    const std::vector<Vector3> corners = {
        {-hx * 0.5f, 0.f, -oz}, {ox, 0.f, -oz}, {ox, 0.f, oz}, {-ox, 0.f, oz}, {-ox, 0.f, -oz}};
    // Only two zones are needed because the route uses one lane per crossing: it enters the
    // southern one from the west and the northern one from the east.
    const std::vector<traffic::KeepClear> zones = {{{-stop, 0.f, -oz}, keepClear}, {{stop, 0.f, oz}, keepClear}};
    const traffic::LoopRoute route = traffic::BuildLoopRoute(nullptr, "Waypoints", corners, spacing, zones);

    // Brake pads before the two crossings, and barriers outside the loop's corners.
    GameObject* volumes = GameObject::Create("TrafficVolumes");
    // The pads lie on the route's own lanes, ahead of the stop line in driving direction. By
    // default the southern one is at x = -34.5, turned east, and the northern one at x = 34.5,
    // turned west.
    traffic::BuildBrakePad(volumes, {{-stop - padBefore, 0.f, -oz}, 90.f}, road * 0.5f, 1.5f);
    traffic::BuildBrakePad(volumes, {{stop + padBefore, 0.f, oz}, 270.f}, road * 0.5f, 1.5f);
    int barrier = 0;
    // Diagonally opposite corners share a turn, since the product of their signs is the same:
    // north-east and south-west get 315, the other two 45.
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            traffic::BuildObstacle(
                volumes, "Barrier" + std::to_string(barrier++),
                {{sx * (hx + half + 1.f), 0.f, sz * (hz + half + 1.f)}, sx * sz > 0.f ? 315.f : 45.f});

    // A few blocks inside the loop beside the avenue.
    GameObject* city = GameObject::Create("Buildings");
    int index = 0;
    // Four rows of four, two columns on each side of the avenue. Rows are measured from the loop
    // roads, so by default they stand at z = -210, -170, 170 and 210.
    for (float z : {-hz + 40.f, -hz + 80.f, hz - 80.f, hz - 40.f})
        for (float x : {-70.f, -35.f, 35.f, 70.f}) {
            // The look is chosen before the index advances, so a building's name and look share
            // one number. The same look sizes the collider and the drawn building.
            const art::BuildingLook look = art::BuildingLookFor(index);
            GameObject* b = Solid(city, "Building" + std::to_string(index++), {x, 0.f, z},
                                  {look.width, look.floors * 3.2f, look.depth});
            art::BuildBuilding(b, look);
        }

    traffic::BuildTrafficSpawner(nullptr, route.container, route.spawnSpots, carCount);

    // The player's vehicle on the avenue, heading north towards the south crossing.
    GameObject* player = play::BuildPlayerVehicle(0);
    // The layer is set once the vehicle is fully built, so that its child objects get it too.
    SetLayerRecursively(player, traffic::kPlayerLayer);
    const Vector3 start(lane, play::kVehicleRestHeight, Map("playerStartZ", -285.f, {-490.f, 490.f}));
    player->transform()->SetPosition(start);
    player->transform()->SetEulerAngles({0.f, 0.f, 0.f});
    // Activation comes after the layer and the pose are set, so anything that runs on it already
    // finds the vehicle in place.
    player->SetActive(true);
    // Off the edge of the ground the vehicle goes back to where the drive began.
    auto* bounds = GameObject::Create("MapBounds")->AddComponent<MapBounds>();
    bounds->IncludeGround(*ground);
    bounds->vehicle = player;
    // The callback holds a Ref and its own copy of the start, since it runs long after this
    // function has returned. It does nothing when the vehicle no longer exists.
    bounds->putBack = [car = engine::Ref<GameObject>(player), start] {
        if (GameObject* c = car.get()) MapBounds::PlaceAtRest(*c, start, 0.f);
    };

    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<engine::Camera>();
    auto* chase = camera->AddComponent<engine::ChaseCamera>();
    chase->SetTarget(player->transform());
    // Starts 3 above and 8 behind the vehicle, which faces +z, so the default camera z is -285 - 8
    // = -293. The vehicle must already be at its start here.
    camera->transform()->SetPosition(player->transform()->position() + Vector3(0.f, 3.f, -8.f));
    AddTestDriveOverlay();
}

} // namespace

// The control choice is applied first, so the settings are current while the vehicle and overlay
// are built. A negative count becomes 0, which gives a map without traffic.
void BuildTrafficTest(int carCount) {
    ControlSettings::Apply();
    BuildTrafficTestMap(std::max(0, carCount));
}

// The 0 to 40 limit holds for the designed count only; a direct call to BuildTrafficTest may ask
// for more.
int TrafficTestDesignCarCount() { return DesignValue<int>(kData, "testMap/carCount", 8, {0.0, 40.0}); }

void RegisterTrafficContent() {
    traffic::RegisterTrafficVehicleTemplates();
    // The count is read inside the callback, so it is looked up each time the scene is built and
    // not once at registration.
    engine::SceneManager::Register(kTrafficTestScene, [] { BuildTrafficTest(TrafficTestDesignCarCount()); });
}

} // namespace game
