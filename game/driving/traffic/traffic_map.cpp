/*
 * Builds the objects a city's traffic runs on: road slabs, a waypoint loop, signals, the car
 * spawner, brake pads and obstacles. MovingAICar knows these objects only by layer, tag or name,
 * so the strings and layers set here must match the ones it compares. BuildLoopRoute yields both a
 * route container and the poses behind its waypoints, the two inputs BuildTrafficSpawner needs.
 * The spawner only records them; the cars appear when its Start runs.
 */
#include "game/driving/traffic/traffic_map.h"

#include "engine/base/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "game/art/city_art.h"
#include "game/driving/traffic/create_ai_players.h"
#include "game/driving/traffic/traffic_layers.h"

#include <algorithm>
#include <cmath>

namespace game::traffic {

using engine::BoxCollider;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kRoadPieceLength = 20.f;
constexpr float kSlabDepth = 0.5f;
// A spawned car stands this far behind its waypoint: its front ray then starts in front of the
// waypoint's trigger even for the longest template.
constexpr float kSpotBehindWaypoint = 6.f;

// Yaw in degrees of a horizontal direction: 0 along +z, 90 along +x. Height is ignored.
float YawOf(const Vector3& direction) { return std::atan2(direction.x, direction.z) * engine::Mathf::Rad2Deg; }

GameObject* Place(GameObject* parent, const std::string& name, const Vector3& position, float yaw) {
    GameObject* o = GameObject::Create(name, parent);
    o->transform()->SetPosition(position);
    o->transform()->SetEulerAngles({0.f, yaw, 0.f});
    return o;
}

bool InsideAny(const Vector3& p, const std::vector<KeepClear>& zones) {
    // Distance is measured on the ground plane, and a point exactly on the radius counts as
    // outside.
    for (const KeepClear& z : zones)
        if (glm::length(Vector3(p.x - z.centre.x, 0.f, p.z - z.centre.z)) < z.radius) return true;
    return false;
}

} // namespace

GameObject* BuildRoad(GameObject* parent, const std::string& name, const Vector3& from, const Vector3& to, float width,
                      float sidewalk) {
    const Vector3 along = to - from;
    const float length = glm::length(along);
    // Only yaw is applied, so both ends should lie at the same height. A road of zero length has
    // no direction and takes yaw 0.
    GameObject* road = Place(parent, name, (from + to) * 0.5f, length > 0.f ? YawOf(along) : 0.f);
    // The car's downward ray lets it drive only on a hit with this layer, so the layer belongs on
    // the object that carries the slab.
    road->layer = kRoadLayer;
    auto* slab = road->AddComponent<BoxCollider>();
    slab->size = {width + 2.f * sidewalk, kSlabDepth, length};
    // Half the depth down puts the slab's top face level with the road's own position.
    slab->center = {0.f, -kSlabDepth * 0.5f, 0.f};
    // Rounds to the nearest whole number of pieces, then stretches them to fit without a gap: 50
    // units give 3 pieces of about 16.7. At least one piece keeps the division below valid.
    const int pieces = std::max(1, static_cast<int>(std::lround(length / kRoadPieceLength)));
    const float pieceLength = length / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        GameObject* piece = GameObject::Create(name + "_Piece" + std::to_string(i), road);
        // Pieces are placed by their centres from the road's back end: 60 units in 3 pieces give
        // -20, 0 and 20.
        piece->transform()->SetLocalPosition({0.f, 0.f, -length * 0.5f + pieceLength * (static_cast<float>(i) + 0.5f)});
        art::BuildRoadPiece(piece, {art::RoadKind::Straight, pieceLength, width, sidewalk});
    }
    return road;
}

GameObject* BuildCrossing(GameObject* parent, const std::string& name, const Vector3& centre, float size,
                          float roadWidth) {
    GameObject* crossing = Place(parent, name, centre, 0.f);
    crossing->layer = kRoadLayer;
    auto* slab = crossing->AddComponent<BoxCollider>();
    slab->size = {size, kSlabDepth, size};
    slab->center = {0.f, -kSlabDepth * 0.5f, 0.f};
    // The sidewalk fills what the road leaves on each side: size 14 with a road of 8 gives 3. A
    // road wider than the crossing gives 0.
    art::BuildRoadPiece(crossing, {art::RoadKind::Crossing, size, roadWidth, std::max(0.f, (size - roadWidth) * 0.5f)});
    return crossing;
}

LoopRoute BuildLoopRoute(GameObject* parent, const std::string& name, const std::vector<Vector3>& corners,
                         float spacing, const std::vector<KeepClear>& keepClear) {
    struct Point {
        Vector3 p;
        bool corner;
    };
    std::vector<Point> points;
    const std::size_t n = corners.size();
    // Keeps the division below away from zero or negative spacing.
    spacing = std::max(spacing, 1.f);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3 a = corners[i], b = corners[(i + 1) % n];
        // Rounding up makes spacing an upper limit: a side of 50 at spacing 20 gets 3 steps of
        // about 16.7.
        const int steps = std::max(1, static_cast<int>(std::ceil(glm::length(b - a) / spacing)));
        for (int s = 0; s < steps; ++s) {
            // The step never reaches b, which the next side adds as its own first point, so no
            // corner appears twice.
            const Vector3 p = a + (b - a) * (static_cast<float>(s) / static_cast<float>(steps));
            if (!InsideAny(p, keepClear)) points.push_back({p, s == 0});
        }
    }
    LoopRoute route;
    route.container = GameObject::Create(name, parent);
    const std::size_t count = points.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Vector3 next = points[(i + 1) % count].p;
        const Vector3 previous = points[(i + count - 1) % count].p;
        const Vector3 towards = next - points[i].p;
        // Numbers are given after the keep-clear points are dropped, so they run without gaps.
        // GetWaypointsAI finds the waypoint ahead by this name, and only if it has the tag set
        // below.
        GameObject* wp = Place(route.container, "Waypoint" + std::to_string(i), points[i].p, YawOf(towards));
        wp->tag = "Waypoint";
        auto* trigger = wp->AddComponent<BoxCollider>();
        trigger->isTrigger = true;
        trigger->size = {1.5f, 2.f, 0.5f};
        trigger->center = {0.f, 1.f, 0.f};

        // A car may start behind a waypoint on a straight stretch.
        const Vector3 from = points[i].p - previous;
        // The stretch from the previous waypoint must be at least 8 units, which leaves the spot 2
        // or more beyond that waypoint. The dot product allows a bend of about 2.5 degrees; it
        // also catches a turn whose corner point was dropped as keep-clear and so left no corner
        // flag.
        const bool straight = !points[i].corner && !points[(i + count - 1) % count].corner &&
                              glm::length(from) >= kSpotBehindWaypoint + 2.f &&
                              glm::dot(glm::normalize(from), glm::normalize(towards)) > 0.999f;
        if (straight) {
            const Vector3 dir = glm::normalize(from);
            route.spawnSpots.push_back({points[i].p - dir * kSpotBehindWaypoint, YawOf(dir)});
        }
    }
    // The closing waypoint: the first one's name and place, never aimed at.
    if (count > 0) {
        // DrivingStep wraps to index 0 on reaching the last entry, so without this extra one the
        // last real waypoint would be skipped. With 4 points the list holds 5, and index 4 is
        // replaced by 0. It needs no trigger, as the first waypoint already has one here.
        GameObject* last = Place(route.container, "Waypoint0", points[0].p, 0.f);
        last->tag = "Waypoint";
    }
    return route;
}

TrafficLight* BuildTrafficLight(GameObject* parent, const std::string& name, const TrafficPose& stopLine, float width,
                                TrafficLight::Phase startPhase, float startOffset) {
    // The pose's yaw must point against the traffic: a car heading 90 meets a signal at 270, and
    // the difference of 180 passes the car's 170 degree facing test.
    GameObject* signal = Place(parent, name, stopLine.position, stopLine.yaw);
    auto* trigger = signal->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    // Spans the whole given width, from the ground to 3 units up, so a car's front ray meets it
    // anywhere across the lane. It sits on the object whose tag TrafficLight changes.
    trigger->size = {width, 3.f, 1.f};
    trigger->center = {0.f, 1.5f, 0.f};
    // The post stands on the kerb to the right of the cars it faces (its own left).
    GameObject* post = GameObject::Create(name + "_Post", signal);
    post->transform()->SetLocalPosition({-(width * 0.5f + 1.5f), 0.f, 0.f});
    const art::TrafficLightModel model = art::BuildTrafficLight(post);
    auto* pole = post->AddComponent<BoxCollider>();
    pole->size = {0.3f, 3.2f, 0.3f};
    pole->center = {0.f, 1.6f, 0.f};
    auto* light = signal->AddComponent<TrafficLight>();
    light->redLamp = model.red;
    light->orangeLamp = model.orange;
    light->greenLamp = model.green;
    light->startPhase = startPhase;
    light->startOffset = startOffset;
    return light;
}

CreateAIplayers* BuildTrafficSpawner(GameObject* parent, GameObject* route, const std::vector<TrafficPose>& spots,
                                     int count) {
    GameObject* root = GameObject::Create("CreateAIplayers", parent);
    auto* spawner = root->AddComponent<CreateAIplayers>();
    spawner->Waypointscontainers.emplace_back(route);
    // A negative count must become 0 before the cast to an unsigned type, where it would turn into
    // a huge number.
    count = std::max(count, 0);
    if (static_cast<std::size_t>(count) > spots.size()) {
        engine::Log("traffic", "room for " + std::to_string(spots.size()) + " cars on the route, " +
                                   std::to_string(count) + " asked for");
        count = static_cast<int>(spots.size());
    }
    if (count == 0) return spawner;
    // Spreads the cars over the spots but at most 3 apart: 10 spots for 4 cars use 0, 2, 4 and 6,
    // while 40 spots use 0, 3, 6 and 9. The stride never exceeds spots per car, so the index stays
    // in range. A count of 0 has returned above, before this division.
    const std::size_t stride = std::clamp<std::size_t>(spots.size() / static_cast<std::size_t>(count), 1, 3);
    for (int i = 0; i < count; ++i) {
        const TrafficPose& spot = spots[static_cast<std::size_t>(i) * stride];
        GameObject* o = Place(root, "Spot" + std::to_string(i), spot.position, spot.yaw);
        spawner->Allvehicles.emplace_back(o);
    }
    return spawner;
}

GameObject* BuildBrakePad(GameObject* parent, const TrafficPose& pose, float width, float length) {
    // OnTriggerEnter recognises the pad by this exact name, not by a tag.
    GameObject* pad = Place(parent, "AI_TRIGGER", pose.position, pose.yaw);
    auto* trigger = pad->AddComponent<BoxCollider>();
    trigger->isTrigger = true;
    trigger->size = {width, 0.5f, length};
    trigger->center = {0.f, 0.25f, 0.f};
    return pad;
}

GameObject* BuildObstacle(GameObject* parent, const std::string& name, const TrafficPose& pose) {
    GameObject* barrier = Place(parent, name, pose.position, pose.yaw);
    barrier->tag = "Obstacle";
    art::BuildProp(barrier, art::PropKind::Barrier);
    // Left solid rather than made a trigger, because the breakdown is handled in OnCollisionEnter,
    // which checks the tag of the object hit.
    auto* box = barrier->AddComponent<BoxCollider>();
    box->size = {2.8f, 1.f, 0.4f};
    box->center = {0.f, 0.5f, 0.f};
    return barrier;
}

} // namespace game::traffic
