#pragma once
// The city's pieces: buildings with lit window textures, road pieces with lane markings and
// crossings, traffic lights that show their phase, ramps, street furniture.
#include "engine/core/game_object.h"
#include "engine/graphics/light.h"

#include <cstdint>

namespace game::art {

struct BuildingLook {
    float width = 12.f;
    float depth = 12.f;
    int floors = 5; // 3.2 units each
    engine::Color wall{0.78f, 0.72f, 0.62f, 1.f};
    std::uint32_t seed = 1; // picks the roof details
};
// A distinct building look per index (sizes and wall colours vary).
BuildingLook BuildingLookFor(int index);
// Builds the building under `root`, its footprint centred on the root, ground at y = 0.
void BuildBuilding(engine::GameObject* root, const BuildingLook& look);

enum class RoadKind { Straight, Crossing };
struct RoadPieceLook {
    RoadKind kind = RoadKind::Straight;
    float length = 20.f; // along z (crossings are square: length × length)
    float width = 12.f;  // carriageway, two lanes each way
    float sidewalk = 3.f;
};
// A road piece centred on the root, top of the asphalt at y = 0 (a thin slab below it);
// straights run along z with dashed lane lines, crossings carry zebra stripes on all four arms.
void BuildRoadPiece(engine::GameObject* root, const RoadPieceLook& look);

enum class SignalPhase { Red, Orange, Green };
struct TrafficLightModel {
    engine::Ref<engine::Light> red, orange, green;
};
// A post with a three-lamp head facing +z (the traffic it stops comes from +z towards -z).
TrafficLightModel BuildTrafficLight(engine::GameObject* root);
// Lights the lamp of `phase` and darkens the others.
void ShowSignalPhase(const TrafficLightModel& model, SignalPhase phase);

struct RampLook {
    float width = 6.f;
    float length = 10.f; // rises along +z
    float height = 2.5f;
    engine::Color color{0.93f, 0.62f, 0.12f, 1.f};
};
// A ramp (with chevrons on its slope) rising from the root along +z.
void BuildRamp(engine::GameObject* root, const RampLook& look);

enum class PropKind {
    StreetLamp, // lamp post; its lamp is a Light (off by day)
    Cone,
    Barrier,
    Bench,
    SnowRock,
    Snowman,
    SnowDrift,
    Cactus,
    DesertRock,
    DeadBush,
    Coin, // the spinning pickup's model
};
// A prop on the ground at the root.
void BuildProp(engine::GameObject* root, PropKind kind);

enum class TreeKind { Leafy, Pine, SnowPine, Palm };
void BuildTree(engine::GameObject* root, TreeKind kind, float height = 6.f);

// A flat ground plane of `size` × `size` centred on the root (grass, snow or sand), drawn a few
// centimetres below y = 0 so that roads and ramps laid at y = 0 show over it.
enum class GroundKind { Grass, Snow, Sand, Asphalt };
void BuildGround(engine::GameObject* root, GroundKind kind, float size);

} // namespace game::art
