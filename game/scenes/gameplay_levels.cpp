#include "game/scenes/gameplay_levels.h"

#include "engine/fx/particle_system.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/art/city_art.h"
#include "game/art/rider_art.h"
#include "game/art/water_art.h"
#include "game/data/design_data.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/layout/object_trigger.h"
#include "game/driving/layout/water_surface.h"
#include "game/driving/play/ground_surface.h"
#include "game/driving/play/level_data.h"
#include "game/scenes/course_scenery.h"
#include "game/scenes/gameplay_shapes.h"
#include "game/scenes/gameplay_vehicles.h"

#include <cmath>
#include <string>
#include <vector>

namespace game::play {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using Kind = BaseTrigger::ThemeType;

namespace {

constexpr const char* kFile = "levels.json";
const Color kWater{0.15f, 0.40f, 0.80f, 0.85f};
const Color kBank{0.78f, 0.70f, 0.52f, 1.f};
const Color kCheckpoint{0.10f, 0.85f, 0.95f, 1.f};
const Color kFinish{0.98f, 0.98f, 0.98f, 1.f};
const Color kRamp{0.93f, 0.62f, 0.12f, 1.f};
// More levels or pieces than a level select page or a frame can hold are left out (and logged).
constexpr std::size_t kMaxLevels = 200;
constexpr std::size_t kMaxPieces = 100;

// A pool's surface: the ripple texture, one repeat per few metres, drifting slowly.
void WaterLook(GameObject* parent, const char* name, Vector3 center, Vector3 size) {
    GameObject* surface = BoxLook(parent, name, center, size, kWater);
    if (auto* r = surface->GetComponent<engine::MeshRenderer>()) {
        r->material.mainTexture = art::WaterTexture();
        r->material.mainTextureScale = engine::Vector2(size.x / 5.f, size.z / 5.f);
        r->castShadows = false;
    }
    surface->AddComponent<WaterSurface>();
    // A sandy bank a little wider than the water, so a pool reads as a pond and not a painted patch.
    if (auto* bank = BoxLook(parent, "Bank", Vector3(center.x, 0.01f, center.z),
                             Vector3(size.x + 1.4f, 0.02f, size.z + 1.4f), kBank)
                         ->GetComponent<engine::MeshRenderer>())
        bank->castShadows = false;
}

// Sizes of gates and volumes, in world units.
constexpr DesignRange kSize{0.5, 200.0};
// Lengths of ramps, drops and pools.
constexpr DesignRange kSpan{0.5, 500.0};

DesignNode Levels() { return DesignNode::Root(kFile); }

Vector3 Triple(const char* key, Vector3 fallback) { return Levels()["base"][key].Vec3(fallback, kSize); }

// A trigger of `kind` whose origin stands at the vehicle's rest height (so the vehicle can be put
// there) and whose box reaches from the road up.
GameObject* PoseTrigger(GameObject* parent, const std::string& name, const DesignNode& at, Kind kind, Vector3 size) {
    GameObject* go = Place(name, parent, GroundPoint(at) + Vector3(0.f, kVehicleRestHeight, 0.f), Yaw(at));
    AddBox(go, size, Vector3(0.f, size.y * 0.5f - kVehicleRestHeight, 0.f), true);
    go->AddComponent<BaseTrigger>()->themetype = kind;
    return go;
}

// Two posts and a banner over the road.
void Arch(GameObject* gate, Vector3 size, Color color) {
    const float half = size.x * 0.5f;
    const float y = -kVehicleRestHeight;
    BoxLook(gate, "PostL", Vector3(-half, y + size.y * 0.5f, 0.f), Vector3(0.4f, size.y, 0.4f), color);
    BoxLook(gate, "PostR", Vector3(half, y + size.y * 0.5f, 0.f), Vector3(0.4f, size.y, 0.4f), color);
    BoxLook(gate, "Banner", Vector3(0.f, y + size.y - 0.4f, 0.f), Vector3(size.x, 0.8f, 0.2f), color);
}

void Road(GameObject* level, Vector3 a, Vector3 b, int index) {
    const Vector3 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.z * d.z);
    const float yaw = std::atan2(d.x, d.z) * 57.29578f;
    GameObject* piece = Place("Road" + std::to_string(index), level, (a + b) * 0.5f, yaw);
    art::RoadPieceLook look;
    look.length = length + 10.f; // overlapping at the bends
    look.width = 10.f;
    look.sidewalk = 0.f;
    art::BuildRoadPiece(piece, look);
    // The road is drawn on the grass and has no collider: its area tells the wheel effects it is a road.
    auto* surface = piece->AddComponent<GroundSurface>();
    surface->kind = SurfaceKind::road;
    surface->areaHalfSize = engine::Vector2(look.width * 0.5f, look.length * 0.5f);
}

// A slope rising along the ramp's heading, then (when it has a gap) a drop to fly over.
void Ramp(GameObject* level, const DesignNode& r, int index) {
    const float width = r.Float("width", 7.f, kSize), length = r.Float("length", 10.f, kSpan);
    const float height = r.Float("height", 1.5f, {0.f, 50.f});
    GameObject* ramp = Place("Ramp" + std::to_string(index), level, GroundPoint(r), Yaw(r));
    const float slope = std::sqrt(length * length + height * height);
    const float pitch = std::atan2(height, length) * 57.29578f;
    constexpr float kThickness = 0.6f;
    GameObject* deck = GameObject::Create("Slope", ramp);
    // The deck's top face runs from the road at the near end to `height` at the far end.
    deck->transform()->SetLocalPosition(Vector3(0.f, height * 0.5f - kThickness * 0.5f, 0.f));
    deck->transform()->SetLocalEulerAngles(Vector3(-pitch, 0.f, 0.f));
    AddBox(deck, Vector3(width, kThickness, slope), Vector3(0.f), false);
    GameObject* look = GameObject::Create("Look", ramp);
    look->transform()->SetLocalPosition(Vector3(0.f, 0.f, -length * 0.5f));
    art::BuildRamp(look, art::RampLook{width, length, height, kRamp});
    // Off the ramp: beside the upper half of the slope the ground is a fail zone.
    if (r["offRampFails"].Optional().Bool(false))
        for (float side : {-1.f, 1.f}) {
            GameObject* edge = GameObject::Create(side < 0.f ? "OffRampLeft" : "OffRampRight", ramp);
            edge->transform()->SetLocalPosition(Vector3(side * (width * 0.5f + 2.f), 0.f, length * 0.25f));
            AddBox(edge, Vector3(4.f, 1.f, length * 0.5f), Vector3(0.f, 0.5f, 0.f), true);
            edge->AddComponent<BaseTrigger>()->themetype = Kind::levelFail;
            WaterLook(edge, "Water", Vector3(0.f, 0.03f, 0.f), Vector3(4.f, 0.04f, length * 0.5f));
        }
    const float gap = r["gap"].Optional().Float(0.f, {0.f, 500.f});
    if (gap <= 0.f) return;
    GameObject* drop = GameObject::Create("Drop", ramp);
    drop->transform()->SetLocalPosition(Vector3(0.f, 0.f, length * 0.5f + gap * 0.5f));
    AddBox(drop, Vector3(width + 6.f, 1.2f, gap), Vector3(0.f, 0.6f, 0.f), true);
    drop->AddComponent<BaseTrigger>()->themetype = Kind::levelFail;
    WaterLook(drop, "Water", Vector3(0.f, 0.03f, 0.f), Vector3(width + 6.f, 0.04f, gap));
}

void Cone(GameObject* level, const DesignNode& at, int index) {
    GameObject* cone = Place("Cone" + std::to_string(index), level, GroundPoint(at));
    auto* body = cone->AddComponent<engine::Rigidbody>();
    body->mass = 8.f;
    AddBox(cone, Vector3(0.5f, 0.8f, 0.5f), Vector3(0.f, 0.4f, 0.f), false);
    art::BuildProp(cone, art::PropKind::Cone);
    cone->AddComponent<ObjectTrigger>()->scoreForThisObj = 10;
}

// A pedestrian crossing the road back and forth; the vehicle knocks it down.
void Walker(GameObject* level, const DesignNode& p, int index) {
    std::vector<Vector3> round;
    for (const DesignNode& point : p["path"].Items(64))
        round.push_back(GroundPoint(point));
    if (round.empty()) return;
    GameObject* walker = Place("Pedestrian" + std::to_string(index), level, round.front());
    walker->AddComponent<engine::Rigidbody>()->SetKinematic(true); // walked by code, still sets off triggers
    AddBox(walker, Vector3(0.8f, 1.8f, 0.8f), Vector3(0.f, 0.9f, 0.f), true);
    auto* trigger = walker->AddComponent<ObjectTrigger>();
    trigger->isCharacter = true;
    trigger->scoreForThisObj = 30;
    art::RiderLook look = art::RiderLookFor(index + 2);
    look.cape = false;
    art::BuildRiderModel(walker, look);
    auto* agent = walker->AddComponent<engine::NavAgent>();
    agent->points = round;
    agent->speed = 1.3f;
}

} // namespace

int CareerLevelCount() { return static_cast<int>(Levels()["levels"].Items(kMaxLevels).size()); }

GameObject* BuildLevelsBase() {
    const DesignNode base = Levels()["base"];
    const float size = base.Float("groundSize", 900.f, {50.f, 5000.f});
    const float centerZ = base.Float("groundCenterZ", 300.f);
    GameObject* ground = Place("levelsBase", nullptr, Vector3(0.f, 0.f, centerZ));
    // Its top just below y = 0, so the roads laid at 0 show on it.
    AddBox(ground, Vector3(size, 2.f, size), Vector3(0.f, -1.02f, 0.f), false);
    art::BuildGround(ground, art::GroundKind::Grass, size);
    ground->AddComponent<GroundSurface>()->kind = SurfaceKind::dirt;
    ground->SetActive(false);
    return ground;
}

GameObject* BuildCareerLevel(int number) {
    const std::vector<DesignNode> list = Levels()["levels"].Items(kMaxLevels);
    GameObject* level = GameObject::Create("Level" + std::to_string(number));
    // Built inactive: its data and pieces wake when the level is switched on, so the level
    // that is played is the one LevelData::instance names.
    level->SetActive(false);
    auto* data = level->AddComponent<LevelData>();
    if (number < 1 || number > static_cast<int>(list.size())) return level;
    const DesignNode& l = list[static_cast<std::size_t>(number - 1)];
    data->levelTime = l.Float("levelTime", 60.f, {1.f, 3600.f});

    const DesignNode start = l["start"];
    GameObject* startPoint =
        PoseTrigger(level, "StartPoint", start, Kind::levelStartTrigger, Triple("startSize", Vector3(10.f, 4.f, 4.f)));
    data->levelStartTrigger = startPoint;

    Vector3 previous = GroundPoint(start);
    int roadIndex = 0;
    const Vector3 gateSize = Triple("checkpointSize", Vector3(14.f, 6.f, 3.f));
    int i = 0;
    for (const DesignNode& c : l["checkpoints"].Items(kMaxPieces)) {
        ++i;
        GameObject* checkpoint =
            PoseTrigger(level, "Checkpoint" + std::to_string(i), c, Kind::levelCheckpointTrigger, gateSize);
        Arch(checkpoint, gateSize, kCheckpoint);
        checkpoint->SetActive(false); // the level switches them on one after another
        data->checkpoints.emplace_back(checkpoint);
        Road(level, previous, GroundPoint(c), roadIndex++);
        previous = GroundPoint(c);
    }

    const DesignNode finishAt = l["finish"];
    const Vector3 finishSize = Triple("finishSize", Vector3(16.f, 6.f, 4.f));
    GameObject* finish = PoseTrigger(level, "Finish", finishAt, Kind::levelComplete, finishSize);
    Arch(finish, finishSize, kFinish);
    Road(level, previous, GroundPoint(finishAt), roadIndex++);
    // Confetti: bursts over the finish, shown when the vehicle arrives.
    for (int k = 0; k < 4; ++k) {
        GameObject* confetti = GameObject::Create("Confetti" + std::to_string(k), finish);
        confetti->transform()->SetLocalPosition(Vector3(-6.f + 4.f * static_cast<float>(k), 5.f, 0.f));
        confetti->SetActive(false);
        auto* burst = confetti->AddComponent<engine::ParticleSystem>();
        burst->loop = false;
        burst->burst = 60;
        burst->rateOverTime = 0.f;
        burst->maxParticles = 60;
        burst->startSpeed = 7.f;
        burst->spreadAngle = 40.f;
        burst->startLifetime = 2.5f;
        burst->randomColors = true;
        data->confettiParticles.emplace_back(confetti);
    }

    i = 0;
    for (const DesignNode& f : l["failZones"].Optional().Items(kMaxPieces)) {
        GameObject* zone = Place("Water" + std::to_string(++i), level, GroundPoint(f), Yaw(f));
        const Vector3 size(f.Float("width", 10.f, kSpan), 1.5f, f.Float("length", 20.f, kSpan));
        AddBox(zone, size, Vector3(0.f, size.y * 0.5f, 0.f), true);
        zone->AddComponent<BaseTrigger>()->themetype = Kind::levelFail;
        WaterLook(zone, "Surface", Vector3(0.f, 0.03f, 0.f), Vector3(size.x, 0.04f, size.z));
    }
    i = 0;
    for (const DesignNode& r : l["ramps"].Optional().Items(kMaxPieces))
        Ramp(level, r, ++i);
    i = 0;
    for (const DesignNode& c : l["cones"].Optional().Items(kMaxPieces))
        Cone(level, c, ++i);
    i = 0;
    for (const DesignNode& p : l["pedestrians"].Optional().Items(kMaxPieces))
        Walker(level, p, ++i);
    BuildCourseScenery(level, l, number);
    return level;
}

} // namespace game::play
