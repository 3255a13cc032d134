// Every map has bounds: a vehicle driven or thrown off the edge of its ground does not fall for
// ever but is put back on the road — in a career level as the reset does, in free roam at the
// gate area's start (before a map's checkpoint), on the test drive where the drive began.
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::GameObject;
using engine::Vector3;
using Mode = game::ModeSelectManager::ModeType;

// Teleports the player's car past the edge of the ground and checks where it ends up. Each test
// starts a scene, hands the car to ThrowOffAndRun, which moves it, pushes it outward and tracks
// its lowest height, and then compares the final position with the expected spot. The lowest
// height shows that the fall was stopped in time; the position shows that the car came back to the
// right place. Where that place is the car's own start, it has to be read before the throw, which
// overwrites the position.
class MapBoundsTest : public testing_support::EngineTest {
protected:
    // Throws `car` past the edge of its ground at `off` and runs `seconds`; returns the lowest
    // height it reached.
    float ThrowOffAndRun(GameObject& car, Vector3 off, float seconds) {
        car.transform()->SetPosition(off);
        // The push along x carries the car further out while it falls, so it can't land back on
        // the edge. A car without a Rigidbody is only moved.
        if (auto* body = car.GetComponent<engine::Rigidbody>()) body->SetVelocity(Vector3(20.f, 0.f, 0.f));
        float lowest = off.y;
        // One pass is one frame at 60 frames a second, so 20 seconds make 1200 passes. Sampling
        // after each frame catches a deep fall that a later reset would hide.
        for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
            Frames(1);
            lowest = std::min(lowest, car.transform()->position().y);
        }
        return lowest;
    }
};

TEST_F(MapBoundsTest, TheTestDriveVehicleGoesBackToWhereTheDriveBegan) {
    game::RegisterGameContent();
    engine->Boot("TrafficTest");
    Seconds(1.f);
    GameObject* car = GameObject::FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform()->position();
    const float lowest = ThrowOffAndRun(*car, Vector3(520.f, 2.f, 0.f), 20.f);
    EXPECT_GT(lowest, -30.f) << "fell past the map's floor";
    const Vector3 at = car->transform()->position();
    // Both heights are set to 0, so only the distance over the ground counts and the car's ride
    // height can't fail the check.
    EXPECT_LT(glm::distance(Vector3(at.x, 0.f, at.z), Vector3(start.x, 0.f, start.z)), 3.f)
        << "expected near the start (" << start.x << ", " << start.z << "), found (" << at.x << ", " << at.y << ", "
        << at.z << ")";
    // The lowest height covers the whole run; this asks that the car also ends it near ground
    // level and isn't on its way down again.
    EXPECT_GT(at.y, -1.f);
}

TEST_F(MapBoundsTest, AFreeRoamVehicleOffTheGateAreaGoesBackToItsStart) {
    gameplay_test::StartGamePlay(*engine, static_cast<int>(Mode::freeRoam), 1);
    Seconds(1.f);
    GameObject* car = gameplay_test::Manager().myPlayerCar.get();
    ASSERT_NE(car, nullptr);
    const Vector3 start = car->transform()->position();
    const float lowest = ThrowOffAndRun(*car, Vector3(170.f, 2.f, -40.f), 20.f);
    EXPECT_GT(lowest, -30.f);
    const Vector3 at = car->transform()->position();
    EXPECT_LT(glm::distance(Vector3(at.x, 0.f, at.z), Vector3(start.x, 0.f, start.z)), 3.f)
        << "found (" << at.x << ", " << at.y << ", " << at.z << ")";
}

TEST_F(MapBoundsTest, AFreeRoamVehicleOffAMapGoesBackToTheMapsLastCheckpoint) {
    gameplay_test::StartGamePlay(*engine, static_cast<int>(Mode::freeRoam), 1);
    Seconds(0.5f);
    game::InGameManager& manager = gameplay_test::Manager();
    GameObject* car = manager.myPlayerCar.get();
    GameObject* map = manager.myTheme.get();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(map, nullptr);
    map->SetActive(true); // as its gate does
    auto* container = map->GetComponent<game::SpawnpointContainer>();
    ASSERT_NE(container, nullptr);
    ASSERT_FALSE(container->freeRoamCheckpoints.empty());
    GameObject* checkpoint = container->freeRoamCheckpoints.front().get();
    const Vector3 passed = checkpoint->transform()->position();
    // Placing the car on the checkpoint replaces driving there; the second that follows gives the
    // map time to record it as the current one.
    car->transform()->SetPosition(passed);
    Seconds(1.f);
    // The rest of the test means nothing unless this checkpoint was recorded, so a miss stops it
    // here.
    ASSERT_EQ(container->currentFreeRoamCheckpoint.get(), checkpoint) << "the drive did not pass its first checkpoint";

    // The map has its own place in the world, so the throw is measured from its origin: 400 units
    // along x and 2 up.
    const Vector3 origin = map->transform()->position();
    const float lowest = ThrowOffAndRun(*car, origin + Vector3(400.f, 2.f, 0.f), 20.f);
    EXPECT_GT(lowest, -30.f);
    const Vector3 at = car->transform()->position();
    // The free-roam reset drops the vehicle pitched at the checkpoint: it settles a few units on.
    EXPECT_LT(glm::distance(Vector3(at.x, 0.f, at.z), Vector3(passed.x, 0.f, passed.z)), 12.f)
        << "expected near the checkpoint (" << passed.x << ", " << passed.z << "), found (" << at.x << ", " << at.y
        << ", " << at.z << ")";
}

TEST_F(MapBoundsTest, ACareerVehicleOffTheLevelGroundIsResetToItsLastGate) {
    gameplay_test::StartGamePlay(*engine, static_cast<int>(Mode::Levels), 1);
    Seconds(3.f);
    game::InGameManager& manager = gameplay_test::Manager();
    GameObject* car = manager.myPlayerCar.get();
    game::LevelData* level = manager.myLevelData.get();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(level, nullptr);
    // The car hasn't been driven since the level started, so the start gate is the one it should
    // return to.
    GameObject* gate = level->levelStartTrigger.get();
    ASSERT_NE(gate, nullptr);
    const float lowest = ThrowOffAndRun(*car, Vector3(470.f, 2.f, 300.f), 20.f);
    EXPECT_GT(lowest, -30.f);
    // The reset has to happen inside the level: a fall must not lead to another scene.
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "GamePlay");
    const Vector3 at = car->transform()->position(), want = gate->transform()->position();
    EXPECT_LT(glm::distance(Vector3(at.x, 0.f, at.z), Vector3(want.x, 0.f, want.z)), 3.f)
        << "expected at the start gate (" << want.x << ", " << want.z << "), found (" << at.x << ", " << at.y << ", "
        << at.z << ")";
}

} // namespace
