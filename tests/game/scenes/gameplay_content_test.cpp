// The play scene's design data as built: fifteen career levels whose layouts grow harder, four
// free-roam maps with their props, and distinct player vehicles.
#include "engine/core/game_object.h"
#include "engine/nav/nav_agent.h"
#include "engine/vehicle/vehicle_controller.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/layout/object_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/driving/traffic/create_ai_players.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/gameplay_levels.h"
#include "game/scenes/gameplay_maps.h"
#include "game/scenes/gameplay_vehicles.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

// The tests call the builders directly, without booting the play scene, and inspect the objects
// they return. Where motion matters, a test steps the engine itself.
class GamePlayContent : public testing_support::EngineTest {};

// Counts direct children whose name begins with `prefix`, as rfind from position 0 can match
// nowhere but at the start. "Ramp" thus counts "Ramp2" but not "OffRamp2", and objects nested
// deeper are not seen.
int Count(GameObject* root, const std::string& prefix) {
    int n = 0;
    for (engine::Transform* child : root->transform()->children())
        if (child->gameObject()->name.rfind(prefix, 0) == 0) ++n;
    return n;
}

TEST_F(GamePlayContent, FifteenLevelsWithCheckpointsFinishFailZonesAndHarderRampsLater) {
    // The loop below runs to a fixed 15, so a different number of levels has to stop the test
    // here.
    ASSERT_EQ(game::play::CareerLevelCount(), 15);
    // Starting values that let level 1 pass the comparisons with a predecessor: 3 is the fewest
    // checkpoints allowed, and no ramp is required yet.
    int previousCheckpoints = 3, previousRamps = 0;
    for (int n = 1; n <= 15; ++n) {
        // The loop builds its levels in one engine without clearing it. The checks look beneath
        // this level's root, so earlier levels do not change the counts.
        GameObject* level = game::play::BuildCareerLevel(n);
        level->SetActive(true);
        auto* data = level->GetComponent<game::LevelData>();
        const int checkpoints = static_cast<int>(data->checkpoints.size());
        EXPECT_GE(checkpoints, 3) << "level " << n;
        EXPECT_LE(checkpoints, 6) << "level " << n;
        EXPECT_GE(checkpoints, previousCheckpoints) << "level " << n << ": expected no fewer checkpoints than before";
        EXPECT_GT(data->levelTime, 20.f) << "level " << n;
        ASSERT_NE(data->levelStartTrigger.get(), nullptr) << "level " << n;
        EXPECT_EQ(data->confettiParticles.size(), 4u) << "level " << n;
        EXPECT_EQ(Count(level, "Finish"), 1) << "level " << n;
        EXPECT_GE(Count(level, "Water"), 2) << "level " << n << ": expected fail zones";
        const int ramps = Count(level, "Ramp");
        if (n >= 3) {
            EXPECT_GE(ramps, 1) << "level " << n << ": expected ramps from level 3";
        }
        // Equal counts pass, so neighbouring levels may have the same number of ramps, but a later
        // one may not have fewer.
        EXPECT_GE(ramps, previousRamps) << "level " << n;
        // Checkpoints in driving order: each further along the course than the last.
        for (int i = 1; i < checkpoints; ++i)
            EXPECT_LT(data->checkpoints[static_cast<std::size_t>(i - 1)]->transform()->position().z,
                      data->checkpoints[static_cast<std::size_t>(i)]->transform()->position().z)
                << "level " << n << " checkpoint " << i + 1;
        // Stunts grow with the level: drops after the ramps from level 9, water off their sides from 13.
        int drops = 0, offRamp = 0;
        // Unlike Count, this searches the whole tree under the level, so zones nested under other
        // objects are tallied too.
        for (auto* trigger : level->GetComponentsInChildren<game::BaseTrigger>(true)) {
            const std::string& name = trigger->gameObject()->name;
            if (name == "Drop") ++drops;
            if (name.rfind("OffRamp", 0) == 0) ++offRamp;
            // All three kinds of zone must fail the level. "Drop" is compared whole, while the
            // other two names may carry anything after the prefix.
            if (name == "Drop" || name.rfind("OffRamp", 0) == 0 || name.rfind("Water", 0) == 0) {
                EXPECT_EQ(trigger->themetype, game::BaseTrigger::ThemeType::levelFail) << "level " << n << " " << name;
            }
        }
        // Comparing two truth values checks both directions: level 8 must have no drop and level 9
        // at least one. The next check does the same for off-ramp zones, absent up to level 12 and
        // present from 13.
        EXPECT_EQ(drops > 0, n >= 9) << "level " << n << ": found " << drops << " drops";
        EXPECT_EQ(offRamp > 0, n >= 13) << "level " << n << ": found " << offRamp << " off-ramp zones";
        // Stored after the comparisons, which need the previous level's numbers.
        previousCheckpoints = checkpoints;
        previousRamps = ramps;
    }
}

TEST_F(GamePlayContent, FreeRoamMapsHaveSpawnPointsCheckpointsAndScoringProps) {
    for (int i = 0; i < 4; ++i) {
        GameObject* map = game::play::BuildFreeRoamMap(i);
        map->SetActive(true);
        auto* container = map->GetComponent<game::SpawnpointContainer>();
        EXPECT_EQ(map->name, game::play::kMapNames[static_cast<std::size_t>(i)]);
        EXPECT_GE(container->spawnPoints.size(), 3u) << map->name;
        EXPECT_GE(container->freeRoamCheckpoints.size(), 3u) << map->name;
        // Stops the test when the scenery is missing, because the next check dereferences it.
        ASSERT_NE(container->cityObj.get(), nullptr) << map->name;
        EXPECT_FALSE(container->cityObj->activeSelf()) << map->name << ": expected the scenery off until its trigger";
        int solid = 0, pedestrians = 0;
        // The two kinds are counted apart, so plenty of solid props cannot make up for missing
        // pedestrians.
        for (auto* prop : map->GetComponentsInChildren<game::ObjectTrigger>(true)) {
            if (prop->isCharacter)
                ++pedestrians;
            else
                ++solid;
        }
        EXPECT_GE(solid, 20) << map->name;
        EXPECT_GE(pedestrians, 4) << map->name;
        EXPECT_GT(game::play::MapSeconds(i, 0.f), 30.f) << map->name;
        EXPECT_GT(game::play::MapTargetScore(i, 0), 0) << map->name;
    }
}

TEST_F(GamePlayContent, CityMapsCarryMovingTrafficAndPedestriansWalkTheirRounds) {
    game::RegisterGameContent(); // the traffic's vehicle templates
    for (int i : {0, 1}) {
        // A fresh engine keeps the searches by type to this map's objects. With the first map
        // still present, the second pass would find two spawners and stop at the check for one.
        MakeEngine();
        GameObject* map = game::play::BuildFreeRoamMap(i);
        map->SetActive(true);
        // The spawner gets two frames to fill its car list before the list is counted.
        Frames(2);
        const auto spawners = GameObject::FindObjectsOfType<game::CreateAIplayers>();
        ASSERT_EQ(spawners.size(), 1u) << map->name << ": expected one traffic spawner";
        const std::size_t cars = spawners[0]->Allmovingvehilces.size();
        EXPECT_EQ(cars, 8u) << map->name << ": expected 8 AI cars, found " << cars;
        // Starting positions are kept by index, so the lists must keep their order over the four
        // seconds for a distance to belong to one car or walker.
        std::vector<Vector3> carsAt, walkersAt;
        for (auto& car : spawners[0]->Allmovingvehilces)
            carsAt.push_back(car->transform()->position());
        const auto walkers = GameObject::FindObjectsOfType<engine::NavAgent>();
        for (auto* walker : walkers)
            walkersAt.push_back(walker->transform()->position());
        Seconds(4.f);
        // Distance is taken straight from start to end, so a car needs a net 3 units in 4 s, an
        // average of 0.75 units a second. One that circles back near its start does not count as
        // moved.
        int carsMoved = 0, walkersMoved = 0;
        for (std::size_t k = 0; k < carsAt.size(); ++k)
            if (glm::distance(spawners[0]->Allmovingvehilces[k]->transform()->position(), carsAt[k]) > 3.f) ++carsMoved;
        for (std::size_t k = 0; k < walkersAt.size(); ++k)
            if (glm::distance(walkers[k]->transform()->position(), walkersAt[k]) > 2.f) ++walkersMoved;
        // Two of the eight cars may fall short of the distance; the pedestrians get no such
        // allowance.
        EXPECT_GE(carsMoved, 6) << map->name << ": expected the traffic driving, " << carsMoved << " of " << cars
                                << " cars moved";
        EXPECT_EQ(walkersMoved, static_cast<int>(walkers.size()))
            << map->name << ": expected every pedestrian walking, " << walkersMoved << " of " << walkers.size();
    }
}

TEST_F(GamePlayContent, GateAreaShowsAHeroOnATurntableAFanAndHidesTheLayoutMarkers) {
    const game::play::FreeRoamHub hub = game::play::BuildFreeRoamHub();
    GameObject* map = game::play::BuildFreeRoamMap(2);
    map->SetActive(true);
    GameObject* turntable = GameObject::Find("Turntable");
    ASSERT_NE(turntable, nullptr);
    const engine::Quaternion before = turntable->transform()->rotation();
    Seconds(1.f);
    // The product is the rotation between the saved pose and the present one, and its angle is in
    // radians: 0.3 is about 17 degrees, to be exceeded after one second.
    EXPECT_GT(glm::angle(before * glm::inverse(turntable->transform()->rotation())), 0.3f)
        << "expected the turntable turning";
    // Counts the children that are switched on, so it does not matter which fan is shown as long
    // as it is a single one.
    int fans = 0;
    for (engine::Transform* fan : GameObject::Find("Fans")->transform()->children())
        if (fan->gameObject()->activeSelf()) ++fans;
    EXPECT_EQ(fans, 1) << "expected one fan drawn, found " << fans;
    // With the second already run, this makes 3.5 s since the map was switched on, half a second
    // past the time by which the markers must be gone.
    Seconds(2.5f);
    for (auto& point : map->GetComponent<game::SpawnpointContainer>()->spawnPoints) {
        GameObject* marker = nullptr;
        for (engine::Transform* child : point->transform()->children())
            if (child->gameObject()->name == "SpawnMarker") marker = child->gameObject();
        // The marker must still exist and be switched off; one that was destroyed or renamed fails
        // here instead of passing as hidden.
        ASSERT_NE(marker, nullptr) << point->name;
        EXPECT_FALSE(marker->activeSelf()) << point->name << ": expected the marker gone 3 s after the map woke";
    }
    (void)hub;
}

TEST_F(GamePlayContent, AtLeastTenDistinctVehiclesEachWithItsOwnHandling) {
    const int count = game::play::VehicleCount();
    ASSERT_GE(count, 10);
    // The set holds one entry per distinct triple, so two vehicles alike in all three values leave
    // it smaller than the count: 10 vehicles with one such pair give 9. A difference in a single
    // value is enough.
    std::set<std::tuple<float, float, float>> handlings;
    for (int i = 0; i < count; ++i) {
        GameObject* car = game::play::BuildPlayerVehicle(i);
        EXPECT_EQ(car->tag, "Player");
        // Has to be checked before SetActive below switches the vehicle on.
        EXPECT_FALSE(car->activeSelf()) << car->name << ": expected built off";
        car->SetActive(true);
        auto* vehicle = car->GetComponent<engine::VehicleController>();
        ASSERT_NE(vehicle, nullptr) << car->name;
        EXPECT_EQ(vehicle->wheels.size(), 4u) << car->name;
        handlings.emplace(vehicle->topSpeed, vehicle->maxEngineTorque, vehicle->maxSteerAngle);
    }
    EXPECT_EQ(static_cast<int>(handlings.size()), count) << "expected every vehicle to handle differently";
}

} // namespace
