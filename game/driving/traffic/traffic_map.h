#pragma once
// Building blocks of a map with city traffic: road surfaces the cars drive on, looped waypoint
// routes with their spawn spots, traffic lights at stop lines, the spawner, "AI_TRIGGER" brake
// pads and "Obstacle" barriers. TrafficTest is laid out with them; the city maps can be too.
#include "engine/core/game_object.h"
#include "engine/math/math_types.h"
#include "game/driving/traffic/traffic_light.h"

#include <string>
#include <vector>

namespace game {
class CreateAIplayers;
}

namespace game::traffic {

// Height of the AI cars' ray origins above the road: the waypoint, light and pad volumes are
// sized around it (pads lie below it, the others reach above it).
inline constexpr float kRayHeight = 0.7f;

struct TrafficPose {
    engine::Vector3 position{0.f};
    float yaw = 0.f; // degrees
};

// A stretch the route leaves free of waypoints, so nothing hides a light from the cars
// approaching it (their light ray is also the ray that finds waypoints).
struct KeepClear {
    engine::Vector3 centre{0.f};
    float radius = 0.f;
};

struct LoopRoute {
    engine::GameObject* container = nullptr; // its children are the waypoints, in driving order
    std::vector<TrafficPose> spawnSpots;     // in route order, each just behind a waypoint, facing it
};

// An axis-aligned road surface on the road layer: a solid slab whose top is at `from.y`, running
// from `from` to `to` (along x or z), `width` wide, drawn with straight road pieces.
engine::GameObject* BuildRoad(engine::GameObject* parent, const std::string& name, const engine::Vector3& from,
                              const engine::Vector3& to, float width, float sidewalk);
// A square crossing surface of side `size` centred at `centre` on the road layer.
engine::GameObject* BuildCrossing(engine::GameObject* parent, const std::string& name, const engine::Vector3& centre,
                                  float size, float roadWidth);

// A looped route along the closed lane polyline `corners` (driving order): a waypoint at every
// corner and every `spacing` units between, none inside a keep-clear zone. Each waypoint carries
// a small trigger tagged "Waypoint" so a car starting in front of one joins the route there. The
// last child repeats the first one's name and place: it closes the loop and is never aimed at.
LoopRoute BuildLoopRoute(engine::GameObject* parent, const std::string& name,
                         const std::vector<engine::Vector3>& corners, float spacing,
                         const std::vector<KeepClear>& keepClear);

// A traffic light at a stop line: a trigger across `width` units of lane, facing `facingYaw`
// (towards the cars it stops), with the post on the kerb to the cars' right.
TrafficLight* BuildTrafficLight(engine::GameObject* parent, const std::string& name, const TrafficPose& stopLine,
                                float width, TrafficLight::Phase startPhase, float startOffset);

// The spawner with `count` spots picked from `spots`, spread along them (at most every third).
CreateAIplayers* BuildTrafficSpawner(engine::GameObject* parent, engine::GameObject* route,
                                     const std::vector<TrafficPose>& spots, int count);

// A low brake pad named "AI_TRIGGER" across the lane (below the cars' rays).
engine::GameObject* BuildBrakePad(engine::GameObject* parent, const TrafficPose& pose, float width, float length);
// A barrier tagged "Obstacle": an AI car that hits it breaks down.
engine::GameObject* BuildObstacle(engine::GameObject* parent, const std::string& name, const TrafficPose& pose);

} // namespace game::traffic
