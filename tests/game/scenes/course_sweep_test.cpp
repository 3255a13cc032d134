// The course sweep: every vehicle drives every career level under the course driver and one
// table row per vehicle is printed (seconds left on a finish, checkpoints passed on a fail or a
// time-out, and for each fail the ramp where it happened). Too slow for every test run, so off
// by default; run it with
//   test_game_scenes --gtest_also_run_disabled_tests --gtest_filter='*CourseSweep*'
// (GTEST_TOTAL_SHARDS / GTEST_SHARD_INDEX split the vehicles over several processes).
#include "game/scenes/gameplay_levels.h"
#include "game/scenes/gameplay_vehicles.h"
#include "tests/game/scenes/gameplay_test_support.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

class CourseSweep : public testing_support::EngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(CourseSweep, EveryLevel) {
    const int vehicle = GetParam();
    ASSERT_LT(vehicle, game::play::VehicleCount()) << "expected vehicle slot " << vehicle << " to exist";
    const int levels = game::play::CareerLevelCount();
    std::string row, notes;
    char cell[32];
    std::snprintf(cell, sizeof cell, "| %2d |", vehicle);
    row = cell;
    for (int level = 1; level <= levels; ++level) {
        MakeEngine();
        const gameplay_test::CourseOutcome out = gameplay_test::DriveCareerLevel(*engine, level, vehicle);
        std::snprintf(cell, sizeof cell, " %-8s|", gameplay_test::Describe(out).c_str());
        row += cell;
        if (!out.where.empty())
            notes += "  v" + std::to_string(vehicle) + " L" + std::to_string(level) + ": " +
                     gameplay_test::Describe(out) + " at " + out.where + "\n";
        EXPECT_EQ(out.end, gameplay_test::CourseOutcome::End::finished)
            << "vehicle " << vehicle << " level " << level << ": expected a finish, found "
            << gameplay_test::Describe(out) << " " << out.where;
    }
    std::printf("SWEEP%s\n%s", row.c_str(), notes.c_str());
}

INSTANTIATE_TEST_SUITE_P(DISABLED_AllVehicles, CourseSweep, ::testing::Range(0, 20));

} // namespace
