// The city traffic is a fixed function of its seed: 40 s of the "TrafficTest" map with 50 cars
// give the same car poses, bit for bit, as the recorded run. A change to the ray casts or the
// traffic checks that moves any car by one bit fails here and has to be explained.
#include "tooling/drive/traffic_car_count.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "game/driving/traffic/moving_ai_car.h"
#include "game/scenes/traffic_scenes.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>

namespace {

// FNV-1a over the raw bits of every car's position and rotation.
struct PoseHash {
    std::uint64_t value = 1469598103934665603ull;
    void Add(float f) {
        const auto bits = std::bit_cast<std::uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            value ^= (bits >> (8 * i)) & 0xffu;
            value *= 1099511628211ull;
        }
    }
};

class TrafficDeterminismTest : public testing_support::EngineTest {};

TEST_F(TrafficDeterminismTest, FortySecondsOfFiftyCarsMatchTheRecordedRun) {
    game::RegisterTrafficContent();
    game::SetTrafficTestCarCount(50);
    engine->Boot(game::kTrafficTestScene);
    PoseHash hash;
    std::size_t carsSeen = 0;
    for (int second = 0; second < 40; ++second) {
        Seconds(1.f);
        const auto cars = engine::GameObject::FindObjectsOfType<game::MovingAICar>();
        carsSeen = cars.size();
        for (const game::MovingAICar* car : cars) {
            const engine::Transform& t = *car->transform();
            const engine::Vector3 p = t.position();
            const engine::Quaternion q = t.rotation();
            for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
                hash.Add(f);
        }
    }
    std::printf("traffic pose hash %016llx over %zu cars\n", static_cast<unsigned long long>(hash.value), carsSeen);
    EXPECT_EQ(carsSeen, 50u);
    // Recorded with the traffic checks' exact box and sphere tests (the suspension keeps the
    // convex cast). With the convex cast on every ray the hash was 0x2a812d9abaada74d: that cast
    // stops its iteration short of the surface (on average 0.05 mm, at grazing angles up to 2 cm),
    // so the checks' hit distances differ in their last bits and the cars' poses follow.
    EXPECT_EQ(hash.value, 0x0a4d34e89223ecc2ull);
}

} // namespace
