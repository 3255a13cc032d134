/*
 * Turns maps.json into the free-roam world: a hub with the start, a ramp, camera triggers and one
 * gate per map, and the maps themselves. MapData finds a map's node by index, and the builders
 * read sizes, points and piece lists from it, with fallbacks for the numbers. Each map hangs under
 * one inactive object whose SpawnpointContainer lists the spawn points, checkpoints and scenery
 * for the play code. The map index ties together names, data and gates, so their orders must
 * agree. Block stacks name a template that RegisterScoreBlockTemplate has to register before it is
 * asked for.
 */
#include "game/scenes/gameplay_maps.h"

#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/art/city_art.h"
#include "game/art/rider_art.h"
#include "game/data/design_data.h"
#include "game/driving/cameras/camera_zoom_triger.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/layout/creates_cubes.h"
#include "game/driving/layout/disableit.h"
#include "game/driving/layout/generate_random_char.h"
#include "game/driving/layout/object_trigger.h"
#include "game/driving/layout/rotate_gameobj.h"
#include "game/driving/layout/super_hero_anim_manager.h"
#include "game/driving/play/ground_surface.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/driving/traffic/traffic_map.h"
#include "game/scenes/gameplay_shapes.h"
#include "game/scenes/gameplay_vehicles.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Zoom = CameraZoomTriger::TriggerType;

namespace {

constexpr const char* kFile = "maps.json";
// Key used both to register the block template and to name it in each block stack; the two must
// stay the same string.
constexpr const char* kBlockTemplate = "ScoreBlock";

// Map sizes in world units: a ground or road loop larger than this cannot be built in a frame.
constexpr DesignRange kMapSpan{20.0, 2000.0};
// Score per prop.
constexpr DesignRange kPoints{0.0, 100000.0};
// Pieces of one kind on a map; more are left out (and logged).
constexpr std::size_t kMaxPieces = 200;

DesignNode Maps() { return DesignNode::Root(kFile); }

// Returns the node of one map, reading no more entries than there are map names. A negative index
// or one past the file's list gives an empty optional node, so the readers of single values end up
// with their fallbacks. With three maps in the file, index 3 takes that path.
DesignNode MapData(int index) {
    const std::vector<DesignNode> maps = Maps()["maps"].Items(kMapNames.size());
    if (index < 0 || index >= static_cast<int>(maps.size())) return DesignNode(nullptr, kFile, "maps").Optional();
    return maps[static_cast<std::size_t>(index)];
}

// The match is exact and case-sensitive: "Snow" gives snow, while "snow" or an unknown word
// becomes grass.
art::GroundKind GroundOf(const std::string& kind) {
    if (kind == "Snow") return art::GroundKind::Snow;
    if (kind == "Sand") return art::GroundKind::Sand;
    if (kind == "Asphalt") return art::GroundKind::Asphalt;
    return art::GroundKind::Grass;
}

// What the wheel effects throw up from each kind of ground.
SurfaceKind SurfaceOf(art::GroundKind kind) {
    // There is no default label, so a compiler that checks switches can point out a newly added
    // GroundKind. Grass leaves the switch and shares the dirt result below.
    switch (kind) {
    case art::GroundKind::Snow:
        return SurfaceKind::snow;
    case art::GroundKind::Sand:
        return SurfaceKind::sand;
    case art::GroundKind::Asphalt:
        return SurfaceKind::road;
    case art::GroundKind::Grass:
        break;
    }
    return SurfaceKind::dirt;
}

// Solid ground whose top is just below y = 0, so roads laid at 0 show on it.
GameObject* Ground(GameObject* parent, const std::string& name, Vector3 at, float size, art::GroundKind kind) {
    GameObject* ground = Place(name, parent, at);
    // The box is 2 high and centred at -1.02, so its top lies at -0.02, just under roads drawn at
    // 0.
    AddBox(ground, Vector3(size, 2.f, size), Vector3(0.f, -1.02f, 0.f), false);
    art::BuildGround(ground, kind, size);
    ground->AddComponent<GroundSurface>()->kind = SurfaceOf(kind);
    return ground;
}

// A trigger box 14 wide, 6 high and 3 deep. Its centre is 3 up, so it reaches from `at` to 6 above
// it. No heading is passed, so the wide side lies along x.
GameObject* CameraTrigger(GameObject* parent, const std::string& name, Vector3 at, Zoom kind) {
    GameObject* go = Place(name, parent, at);
    AddBox(go, Vector3(14.f, 6.f, 3.f), Vector3(0.f, 3.f, 0.f), true);
    go->AddComponent<CameraZoomTriger>()->triggertype = kind;
    return go;
}

// A solid scoring prop: knocked about by the vehicle, pays on its first hit.
void SolidProp(GameObject* parent, const std::string& name, Vector3 at, Vector3 size, float mass, Color color,
               int points, bool round) {
    // The origin is lifted by half the height, so the box and its look can both be centred on it
    // while the foot rests at `at`. A crate 1.2 high has its origin at 0.6.
    GameObject* prop = Place(name, parent, at + Vector3(0.f, size.y * 0.5f, 0.f));
    prop->AddComponent<engine::Rigidbody>()->mass = mass;
    AddBox(prop, size, Vector3(0.f), false);
    // `round` changes the look only; the collider added above is a box in both cases.
    if (round)
        CylinderLook(prop, "Look", Vector3(0.f), size, color);
    else
        BoxLook(prop, "Look", Vector3(0.f), size, color);
    prop->AddComponent<ObjectTrigger>()->scoreForThisObj = points;
}

// A pedestrian walking its round; the vehicle knocks it down for points.
void Pedestrian(GameObject* parent, const std::string& name, const DesignNode& p, Vector3 origin, int points,
                int index) {
    std::vector<Vector3> round;
    for (const DesignNode& point : p["path"].Items(64))
        round.push_back(GroundPoint(point, origin));
    // With no path points the walker is still built and stands at the map's origin with an empty
    // round.
    GameObject* walker = Place(name, parent, round.empty() ? origin : round.front());
    walker->AddComponent<engine::Rigidbody>()->SetKinematic(true); // walked by code, still sets off triggers
    AddBox(walker, Vector3(0.8f, 1.8f, 0.8f), Vector3(0.f, 0.9f, 0.f), true);
    auto* trigger = walker->AddComponent<ObjectTrigger>();
    trigger->isCharacter = true;
    trigger->scoreForThisObj = points;
    art::RiderLook look = art::RiderLookFor(index);
    look.cape = false;
    art::BuildRiderModel(walker, look);
    auto* agent = walker->AddComponent<engine::NavAgent>();
    agent->points = round;
    agent->speed = 1.4f;
}

// The city's traffic: a square loop of roads with AI cars on its outer lanes.
void Traffic(GameObject* theme, const DesignNode& t, Vector3 origin) {
    const float h = t.Float("halfSize", 100.f, kMapSpan), road = t.Float("roadWidth", 12.f, {4.f, 40.f});
    const float sidewalk = t.Float("sidewalk", 3.f, {0.f, 10.f}), lane = t.Float("laneOffset", 3.f, {0.f, 20.f});
    // Half a road width is cut from both ends of each straight so that it meets the corner
    // crossings without overlapping them. With the fallbacks, a half size of 100 and a road of 12,
    // a corner covers 94 to 106 and the straights run from -94 to 94.
    const float half = road * 0.5f;
    GameObject* roads = GameObject::Create("Roads", theme);
    for (float sx : {-1.f, 1.f})
        for (float sz : {-1.f, 1.f})
            traffic::BuildCrossing(roads, "Corner", origin + Vector3(sx * h, 0.f, sz * h), road, road);
    for (float sz : {-1.f, 1.f})
        traffic::BuildRoad(roads, sz < 0.f ? "SouthRoad" : "NorthRoad", origin + Vector3(-h + half, 0.f, sz * h),
                           origin + Vector3(h - half, 0.f, sz * h), road, sidewalk);
    for (float sx : {-1.f, 1.f})
        traffic::BuildRoad(roads, sx < 0.f ? "WestRoad" : "EastRoad", origin + Vector3(sx * h, 0.f, -h + half),
                           origin + Vector3(sx * h, 0.f, h - half), road, sidewalk);
    // The route lies outside the centre line by the lane offset: 100 + 3 = 103 with the fallbacks.
    // It begins partway along the south side at x -50, not at a corner, so the leg that closes the
    // loop from (-103, -103) runs on along the same straight.
    const float o = h + lane;
    const std::vector<Vector3> corners = {origin + Vector3(-h * 0.5f, 0.f, -o), origin + Vector3(o, 0.f, -o),
                                          origin + Vector3(o, 0.f, o), origin + Vector3(-o, 0.f, o),
                                          origin + Vector3(-o, 0.f, -o)};
    const traffic::LoopRoute route =
        traffic::BuildLoopRoute(theme, "TrafficRoute", corners, t.Float("waypointSpacing", 12.f, {2.f, 100.f}), {});
    traffic::BuildTrafficSpawner(theme, route.container, route.spawnSpots, t.Int("cars", 8, {0.0, 40.0}));
}

// Beside the start: a hero posing on a turntable and a fan drawn at random from three.
void Showcase(GameObject* hub, Vector3 start) {
    GameObject* podium = Place("ShowcasePodium", hub, start + Vector3(-14.f, 0.f, 10.f));
    AddBox(podium, Vector3(4.f, 0.6f, 4.f), Vector3(0.f, 0.3f, 0.f), false);
    CylinderLook(podium, "Plinth", Vector3(0.f, 0.3f, 0.f), Vector3(4.f, 0.6f, 0.f), Color(0.85f, 0.75f, 0.3f, 1.f));
    GameObject* turntable = GameObject::Create("Turntable", podium);
    // The turntable stands on the podium's top, 0.6 up. The hero is its child, so turning it
    // carries the hero round while the podium and its collider stay still.
    turntable->transform()->SetLocalPosition(Vector3(0.f, 0.6f, 0.f));
    turntable->AddComponent<RotateGameobj>()->camSpeed = 40.f;
    GameObject* hero = GameObject::Create("ShowcaseHero", turntable);
    art::BuildRiderModel(hero, art::RiderLookFor(0));
    hero->AddComponent<engine::Animator>()->avatar = engine::Avatar{"ShowcaseHero", true};
    hero->AddComponent<SuperHeroAnimManager>()->animCount = 2;

    GameObject* fans = Place("Fans", hub, start + Vector3(12.f, 0.f, 6.f), -90.f);
    auto* draw = fans->AddComponent<GenerateRandomChar>();
    // The three fans share one spot, so all are made inactive and handed to the draw as its
    // candidates.
    for (int i = 1; i <= 3; ++i) {
        GameObject* fan = GameObject::Create("Fan" + std::to_string(i), fans);
        art::BuildRiderModel(fan, art::RiderLookFor(i));
        fan->SetActive(false);
        draw->characters.emplace_back(fan);
    }
}

} // namespace

// Registers a builder rather than a finished object: the block is made, and blockPoints read, when
// the lambda runs. The unit cube is raised by 0.5, which puts the block's origin at its bottom
// face.
void RegisterScoreBlockTemplate() {
    engine::Resources::Register(kBlockTemplate, [] {
        GameObject* block = GameObject::Create(kBlockTemplate);
        block->AddComponent<engine::Rigidbody>()->mass = 20.f;
        AddBox(block, Vector3(1.f), Vector3(0.f, 0.5f, 0.f), false);
        BoxLook(block, "Look", Vector3(0.f, 0.5f, 0.f), Vector3(1.f), engine::Colors::white);
        block->AddComponent<ObjectTrigger>()->scoreForThisObj = Maps().Int("blockPoints", 5, kPoints);
        return block;
    });
}

// The index needs no check here or in MapTargetScore: MapData answers a bad one with an empty
// node, and the caller's fallback comes back.
float MapSeconds(int index, float fallback) { return MapData(index).Float("seconds", fallback, {1.f, 3600.f}); }
int MapTargetScore(int index, int fallback) {
    return MapData(index).Int("reachTargetScore", fallback, {0.0, 10000000.0});
}

// Builds the hub and returns its root, the start pose and the gates by map index. Unlike the maps,
// the root is left active; only the gates and the showcase fans start switched off.
FreeRoamHub BuildFreeRoamHub() {
    const DesignNode hub = Maps()["hub"];
    FreeRoamHub out;
    out.root = GameObject::Create("FreeRoamStart");
    Ground(out.root, "StartGround", Vector3(0.f), hub.Float("groundSize", 300.f, kMapSpan), art::GroundKind::Grass);
    const DesignNode start = hub["start"];
    // Raised to the vehicle's rest height so the vehicle can be put exactly here; the showcase
    // below uses the unraised ground point.
    out.start = GroundPoint(start) + Vector3(0.f, kVehicleRestHeight, 0.f);
    out.startYaw = Yaw(start);
    Showcase(out.root, GroundPoint(start));

    CameraTrigger(out.root, "StartingTrigger", GroundPoint(hub["startingTrigger"]), Zoom::startingTrigger);
    CameraTrigger(out.root, "RampEntryTrigger", GroundPoint(hub["rampEntryTrigger"]), Zoom::rampEntryTrigger);
    CameraTrigger(out.root, "RampExitTrigger", GroundPoint(hub["rampExitTrigger"]), Zoom::rampExitTrigger);
    CameraTrigger(out.root, "EnableCityTrigger", GroundPoint(hub["enableCityTrigger"]), Zoom::enableCityTrigger);

    // The launch ramp the follow camera swoops over.
    const DesignNode r = hub["ramp"];
    const float width = r.Float("width", 8.f, {1.f, 100.f}), length = r.Float("length", 14.f, {1.f, 200.f});
    const float height = r.Float("height", 3.f, {0.f, 50.f});
    GameObject* ramp = Place("StartRamp", out.root, GroundPoint(r));
    GameObject* deck = GameObject::Create("Slope", ramp);
    // The deck is 0.6 thick, so its centre sits 0.3 below the middle of the slope. With the
    // fallbacks, height 3 and length 14, the centre is at 1.2, the tilt about 12.1 degrees and the
    // deck about 14.3 long, the hypotenuse rather than the ground length.
    deck->transform()->SetLocalPosition(Vector3(0.f, height * 0.5f - 0.3f, 0.f));
    deck->transform()->SetLocalEulerAngles(Vector3(-std::atan2(height, length) * 57.29578f, 0.f, 0.f));
    const float slope = std::sqrt(length * length + height * height);
    AddBox(deck, Vector3(width, 0.6f, slope), Vector3(0.f), false);
    GameObject* look = GameObject::Create("Look", ramp);
    // The collider is centred on the ramp's origin, while the drawn ramp starts at its near end,
    // so the drawing is moved back half a length: -7 for a length of 14.
    look->transform()->SetLocalPosition(Vector3(0.f, 0.f, -length * 0.5f));
    art::BuildRamp(look, art::RampLook{width, length, height});

    // One gate per map; the drive's map opens its own.
    const Vector3 gateAt = GroundPoint(hub["gate"]);
    const Color gateColors[] = {Color(0.9f, 0.3f, 0.2f, 1.f), Color(0.3f, 0.5f, 0.9f, 1.f),
                                Color(0.9f, 0.95f, 1.f, 1.f), Color(0.95f, 0.75f, 0.35f, 1.f)};
    // All gates stand on the same spot, so each starts inactive and just the chosen map's gate
    // should be switched on.
    for (int i = 0; i < 4; ++i) {
        GameObject* gate = Place(std::string(kMapNames[static_cast<std::size_t>(i)]) + "Gate", out.root, gateAt);
        AddBox(gate, Vector3(16.f, 6.f, 4.f), Vector3(0.f, 3.f, 0.f), true);
        // The loop index becomes the trigger's theme, so the first four ThemeType values must keep
        // the order of kMapNames.
        gate->AddComponent<BaseTrigger>()->themetype = static_cast<BaseTrigger::ThemeType>(i);
        BoxLook(gate, "PostL", Vector3(-8.f, 3.f, 0.f), Vector3(0.6f, 6.f, 0.6f), gateColors[i]);
        BoxLook(gate, "PostR", Vector3(8.f, 3.f, 0.f), Vector3(0.6f, 6.f, 0.6f), gateColors[i]);
        BoxLook(gate, "Banner", Vector3(0.f, 5.6f, 0.f), Vector3(16.f, 0.8f, 0.3f), gateColors[i]);
        gate->SetActive(false);
        out.gates[static_cast<std::size_t>(i)] = gate;
    }
    return out;
}

// Builds one map, inactive, and returns its root. The index must lie within kMapNames, because the
// name is looked up without a range check even though MapData tolerates a bad index.
GameObject* BuildFreeRoamMap(int index) {
    const DesignNode m = MapData(index);
    const std::string name = kMapNames[static_cast<std::size_t>(index)];
    const std::vector<DesignNode> originNode = m["origin"].Items(2);
    // The origin is a pair of x and z, and a missing entry counts as 0: a list holding just 400
    // gives (400, 0, 0).
    const Vector3 origin(originNode.size() > 0 ? originNode[0].Float(0.f) : 0.f, 0.f,
                         originNode.size() > 1 ? originNode[1].Float(0.f) : 0.f);
    GameObject* theme = Place(name, nullptr, origin);
    // Switched off before the container and pieces are added, so they wake when the map is turned
    // on and not while it is being built.
    theme->SetActive(false);
    auto* container = theme->AddComponent<SpawnpointContainer>();
    const std::string groundKind = m.String("ground", "Grass");
    const float size = m.Float("groundSize", 360.f, kMapSpan);
    Ground(theme, name + "Ground", origin, size, GroundOf(groundKind));

    int i = 0;
    for (const DesignNode& s : m["spawnPoints"].Items(kMaxPieces)) {
        GameObject* point = Place("SpawnPoint" + std::to_string(++i), theme,
                                  GroundPoint(s, origin) + Vector3(0.f, kVehicleRestHeight, 0.f), Yaw(s));
        // A layout marker: its arrow hides when the map wakes and the marker goes soon after.
        GameObject* marker = GameObject::Create("SpawnMarker", point);
        BoxLook(marker, "Arrow", Vector3(0.f, 1.5f, 1.5f), Vector3(0.4f, 0.4f, 3.f), Color(1.f, 0.2f, 0.8f, 1.f));
        marker->AddComponent<Disableit>();
        container->spawnPoints.emplace_back(point);
    }
    i = 0;
    for (const DesignNode& c : m["checkpoints"].Items(kMaxPieces)) {
        GameObject* checkpoint = Place("FreeRoamCheckpoint" + std::to_string(++i), theme,
                                       GroundPoint(c, origin) + Vector3(0.f, kVehicleRestHeight, 0.f));
        // The checkpoint's origin is raised to rest height, so the box and the ring take that
        // height off again. For a rest height of 0.5 the box centre is 2.5 above the origin, and
        // the box still covers 0 to 6 above the road.
        AddBox(checkpoint, Vector3(12.f, 6.f, 12.f), Vector3(0.f, 3.f - kVehicleRestHeight, 0.f), true);
        checkpoint->AddComponent<BaseTrigger>()->themetype = BaseTrigger::ThemeType::freeRoamCheckpointTrigger;
        CylinderLook(checkpoint, "Ring", Vector3(0.f, -kVehicleRestHeight + 0.05f, 0.f), Vector3(12.f, 0.1f, 0.f),
                     Color(0.1f, 0.85f, 0.95f, 0.6f));
        checkpoint->SetActive(i == 1); // the walk switches the next one on
        container->freeRoamCheckpoints.emplace_back(checkpoint);
    }

    // Scenery the enable-city trigger switches on.
    GameObject* scenery = GameObject::Create(name + "Scenery", theme);
    scenery->SetActive(false);
    i = 0;
    for (const DesignNode& b : m["buildings"].Optional().Items(kMaxPieces)) {
        // Here i still counts from 0, as it is raised only when the building is named. The step of
        // 7 per map starts each map at a different look: the second building of map 1 uses look 8.
        art::BuildingLook look = art::BuildingLookFor(i + 7 * index);
        // The footprint is capped before the collider and the model are made, so both get the same
        // width and depth.
        look.width = std::min(look.width, 24.f);
        look.depth = std::min(look.depth, 24.f);
        // Collider height at 3.2 per floor: 5 floors give 16, with the box centred at 8.
        const float height = static_cast<float>(look.floors) * 3.2f;
        GameObject* building = Place("Building" + std::to_string(++i), scenery, GroundPoint(b, origin));
        AddBox(building, Vector3(look.width, height, look.depth), Vector3(0.f, height * 0.5f, 0.f), false);
        art::BuildBuilding(building, look);
    }
    i = 0;
    // Snow pines grow only where the ground word is exactly "Snow"; other grounds, grass included,
    // get palms.
    const bool snow = groundKind == "Snow";
    for (const DesignNode& t : m["trees"].Optional().Items(kMaxPieces)) {
        GameObject* tree = Place("Tree" + std::to_string(++i), scenery, GroundPoint(t, origin));
        AddBox(tree, Vector3(0.8f, 5.f, 0.8f), Vector3(0.f, 2.5f, 0.f), false);
        // i has already been raised, so the size argument runs 6, 7, 5 and repeats. The collider
        // stays 5 high for each tree.
        art::BuildTree(tree, snow ? art::TreeKind::SnowPine : art::TreeKind::Palm, 5.f + static_cast<float>(i % 3));
    }
    container->cityObj = scenery;
    // Traffic and the props below hang under the map itself, not under the scenery, so they appear
    // with the map and do not wait for the city to be switched on.
    if (const DesignNode traffic = m["traffic"].Optional(); traffic.exists()) Traffic(theme, traffic, origin);

    // One score per kind of prop for the whole map. Without an entry the fallback at the point of
    // use applies, such as 10 for a cone or 25 for a barrel.
    const DesignNode points = m["points"].Optional();
    GameObject* props = GameObject::Create(name + "Props", theme);
    i = 0;
    for (const DesignNode& p : m["cones"].Optional().Items(kMaxPieces)) {
        GameObject* cone = Place("Cone" + std::to_string(++i), props, GroundPoint(p, origin));
        cone->AddComponent<engine::Rigidbody>()->mass = 8.f;
        AddBox(cone, Vector3(0.5f, 0.8f, 0.5f), Vector3(0.f, 0.4f, 0.f), false);
        art::BuildProp(cone, art::PropKind::Cone);
        cone->AddComponent<ObjectTrigger>()->scoreForThisObj = points.Int("cone", 10, kPoints);
    }
    i = 0;
    for (const DesignNode& p : m["crates"].Optional().Items(kMaxPieces))
        SolidProp(props, "Crate" + std::to_string(++i), GroundPoint(p, origin), Vector3(1.2f), 40.f,
                  Color(0.6f, 0.4f, 0.2f, 1.f), points.Int("crate", 20, kPoints), false);
    i = 0;
    for (const DesignNode& p : m["barrels"].Optional().Items(kMaxPieces))
        SolidProp(props, "Barrel" + std::to_string(++i), GroundPoint(p, origin), Vector3(0.9f, 1.2f, 0.9f), 30.f,
                  Color(0.2f, 0.5f, 0.8f, 1.f), points.Int("barrel", 25, kPoints), true);
    i = 0;
    for (const DesignNode& s : m["cubeStacks"].Optional().Items(kMaxPieces)) {
        GameObject* stack = Place("BlockStack" + std::to_string(++i), props, GroundPoint(s, origin));
        // Only the stack's settings are filled in here; the blocks are left to CreatesCubes, which
        // knows the template by name alone.
        auto* cubes = stack->AddComponent<CreatesCubes>();
        cubes->cubeTemplate = kBlockTemplate;
        cubes->rows = s.Int("rows", 2, {1.0, 12.0});
        cubes->columns = s.Int("columns", 2, {1.0, 12.0});
        cubes->depth = s.Int("depth", 1, {1.0, 12.0});
        cubes->SpaceBetweenObjs = 1.1f;
        cubes->myColor = {Color(0.9f, 0.2f, 0.2f, 1.f), Color(0.2f, 0.7f, 0.9f, 1.f), Color(0.95f, 0.85f, 0.2f, 1.f)};
    }
    // Rings: trigger props that pay every time the vehicle drives through.
    i = 0;
    for (const DesignNode& p : m["rings"].Optional().Items(kMaxPieces)) {
        GameObject* ring = Place("ScoreRing" + std::to_string(++i), props, GroundPoint(p, origin));
        // The box is a trigger, so the vehicle passes through the frame instead of hitting it, and
        // the ring gets no Rigidbody, unlike the cones and crates.
        AddBox(ring, Vector3(5.f, 4.f, 2.f), Vector3(0.f, 2.f, 0.f), true);
        ring->AddComponent<ObjectTrigger>()->scoreForThisObj = points.Int("ring", 15, kPoints);
        BoxLook(ring, "Top", Vector3(0.f, 4.f, 0.f), Vector3(5.f, 0.3f, 0.3f), Color(1.f, 0.85f, 0.1f, 1.f));
        BoxLook(ring, "Left", Vector3(-2.5f, 2.f, 0.f), Vector3(0.3f, 4.f, 0.3f), Color(1.f, 0.85f, 0.1f, 1.f));
        BoxLook(ring, "Right", Vector3(2.5f, 2.f, 0.f), Vector3(0.3f, 4.f, 0.3f), Color(1.f, 0.85f, 0.1f, 1.f));
    }
    i = 0;
    for (const DesignNode& p : m["pedestrians"].Optional().Items(kMaxPieces)) {
        // Raised in its own statement because the call below uses i twice, and C++ does not fix
        // the order in which arguments are evaluated.
        ++i;
        Pedestrian(props, "Pedestrian" + std::to_string(i), p, origin, points.Int("pedestrian", 30, kPoints), i);
    }
    return theme;
}

} // namespace game::play
