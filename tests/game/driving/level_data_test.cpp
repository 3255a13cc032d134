// Checkpoint walks of a career level and of a free-roam map.
#include "engine/core/scene_manager.h"
#include "game/driving/play/level_data.h"
#include "game/driving/play/spawnpoint_container.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"

using namespace game;
using engine::GameObject;

namespace {

// Each walk boots a small scene named Walk, whose builder hands the component under test out
// through a captured variable, then passes checkpoints by direct calls instead of driving through
// them. The checks read the active flags, the counter and the current checkpoint after each call,
// including calls made after the last checkpoint has been passed.
class CheckpointWalk : public testing_support::EngineTest {};

TEST_F(CheckpointWalk, FirstCheckpointComesOnOnlyWithThreeOrMore) {
    for (int count : {2, 3}) {
        // Each count gets its own engine, so the level with three checkpoints does not meet the
        // one with two.
        MakeEngine();
        engine::Ref<LevelData> data;
        // The builder runs during Boot, so data is empty until then and must stay in scope while
        // the scene is built.
        engine::SceneManager::Register(
            "Walk", [&] { data = drive_test::MakeLevel("Level", 60.f, count)->GetComponent<LevelData>(); });
        engine->Boot("Walk");
        Frames(1);
        // With two checkpoints 2 >= 3 is false and the first must be off; with three it must be
        // on. The second is off in both rounds.
        EXPECT_EQ(data->checkpoints[0]->activeSelf(), count >= 3) << count << " checkpoints";
        EXPECT_FALSE(data->checkpoints[1]->activeSelf()) << count << " checkpoints";
        EXPECT_EQ(LevelData::instance->get(), data.get());
    }
}

TEST_F(CheckpointWalk, CareerCheckpointsLoseTheirColliderAndSwitchOnTheNext) {
    engine::Ref<LevelData> data;
    engine::SceneManager::Register("Walk",
                                   [&] { data = drive_test::MakeLevel("Level", 60.f, 3)->GetComponent<LevelData>(); });
    engine->Boot("Walk");
    Frames(1);
    auto& cps = data->checkpoints;
    for (int i = 0; i < 3; ++i) {
        data->SetNextCheckpoint();
        EXPECT_EQ(data->checkpointCount, i + 1);
        EXPECT_EQ(data->currentCheckpoint.get(), cps[static_cast<std::size_t>(i)].get());
        EXPECT_TRUE(cps[static_cast<std::size_t>(i)]->activeSelf()) << "a passed checkpoint stays visible";
        EXPECT_FALSE(cps[static_cast<std::size_t>(i)]->GetComponent<engine::BoxCollider>()->enabled())
            << "checkpoint " << i << " fires no more";
        // The last checkpoint has no successor, so the guard keeps i + 1 inside the list.
        if (i < 2) {
            EXPECT_TRUE(cps[static_cast<std::size_t>(i + 1)]->activeSelf()) << "the next one comes on";
        }
    }
    // A fourth call on three checkpoints: the counter has to stop at 3, or it would point past the
    // end of the list.
    data->SetNextCheckpoint();
    EXPECT_EQ(data->checkpointCount, 3) << "passing after the last changes nothing";
    EXPECT_EQ(data->currentCheckpoint.get(), cps[2].get());
}

TEST_F(CheckpointWalk, FreeRoamCheckpointsGoOffAsAWhole) {
    engine::Ref<SpawnpointContainer> map;
    std::vector<engine::Ref<GameObject>> cps;
    engine::SceneManager::Register("Walk", [&] {
        auto* theme = GameObject::Create("Snow");
        map = theme->AddComponent<SpawnpointContainer>();
        map->cityObj = GameObject::Create("SnowCity", theme);
        map->cityObj->SetActive(false);
        for (int i = 0; i < 2; ++i) {
            auto* cp = GameObject::Create("Cp" + std::to_string(i), theme);
            // Only Cp0 starts switched on, so seeing Cp1 on later proves that the first call did
            // it.
            cp->SetActive(i == 0);
            map->freeRoamCheckpoints.emplace_back(cp);
            cps.emplace_back(cp);
        }
    });
    engine->Boot("Walk");
    EXPECT_EQ(SpawnpointContainer::instance->get(), map.get());
    map->SetNextFreeRoamCheckpoint();
    EXPECT_FALSE(cps[0]->activeSelf());
    EXPECT_TRUE(cps[1]->activeSelf());
    // The first of these two calls passes Cp1 and brings the count to 2; the second finds nothing
    // left and must leave both the count and the current checkpoint alone.
    map->SetNextFreeRoamCheckpoint();
    map->SetNextFreeRoamCheckpoint();
    EXPECT_EQ(map->freeCheckpointCount, 2);
    EXPECT_EQ(map->currentFreeRoamCheckpoint.get(), cps[1].get());
    map->EnableCity();
    EXPECT_TRUE(map->cityObj->activeSelf());
}

} // namespace
