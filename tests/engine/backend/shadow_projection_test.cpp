// The sun's shadow box follows the camera, but its texel grid must stay put in the world: a camera
// moving by less than a texel (or by any amount) may shift the map only by whole texels, or shadow
// edges crawl as the player drives.
#include "engine/backend/gl/shadow_projection.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::ShadowProjection;
using engine::Vector2;
using engine::Vector3;

constexpr int kMap = 1024;

// How far a world point's texel position is from a whole-texel shift of `reference`.
float OffGrid(Vector2 texel, Vector2 reference) {
    const Vector2 d = texel - reference;
    return std::max(std::abs(d.x - std::round(d.x)), std::abs(d.y - std::round(d.y)));
}

TEST(ShadowProjection, MovingTheBoxShiftsTheMapByWholeTexelsOnly) {
    const struct {
        const char* what;
        Vector3 sun;
        float radius;
    } suns[] = {
        {"low sun from the side", glm::normalize(Vector3(0.35f, -0.8f, 0.45f)), 45.f},
        {"high sun", glm::normalize(Vector3(0.05f, -1.f, 0.1f)), 45.f},
        {"sun straight down", Vector3(0.f, -1.f, 0.f), 30.f},
        {"long evening shadows", glm::normalize(Vector3(-0.9f, -0.3f, 0.2f)), 60.f},
    };
    // Sub-texel nudges (a texel is radius * 2 / 1024, about 9 cm here) and long drives.
    const Vector3 moves[] = {
        {0.01f, 0.f, 0.f}, {0.f, 0.f, 0.03f}, {0.02f, 0.01f, -0.04f}, {3.7f, 0.f, 12.2f}, {-150.3f, 2.f, 80.9f}};
    const Vector3 start(12.3f, 0.5f, -40.7f);
    const Vector3 probes[] = {{0.f, 0.f, 0.f}, {10.5f, 0.f, -33.2f}, {20.f, 3.f, -50.f}};
    for (const auto& s : suns) {
        const ShadowProjection first = engine::SnappedShadowProjection(s.sun, start, s.radius, kMap);
        for (const Vector3& move : moves) {
            const ShadowProjection moved = engine::SnappedShadowProjection(s.sun, start + move, s.radius, kMap);
            for (const Vector3& probe : probes) {
                const float off =
                    OffGrid(engine::ShadowTexelOf(moved, probe, kMap), engine::ShadowTexelOf(first, probe, kMap));
                EXPECT_LT(off, 0.02f) << s.what << ": the box moved by (" << move.x << ", " << move.y << ", " << move.z
                                      << ") shifted the map by a part of a texel (" << off << ")";
            }
        }
    }
}

TEST(ShadowProjection, TheBoxCoversItsCentreAndReachesItsRadius) {
    const Vector3 sun = glm::normalize(Vector3(0.35f, -0.8f, 0.45f));
    const Vector3 centre(5.f, 0.f, 7.f);
    const ShadowProjection p = engine::SnappedShadowProjection(sun, centre, 40.f, kMap);
    const Vector2 middle = engine::ShadowTexelOf(p, centre, kMap);
    EXPECT_NEAR(middle.x, kMap / 2.f, 1.f) << "expected the centre in the middle of the map (within the snap)";
    EXPECT_NEAR(middle.y, kMap / 2.f, 1.f);
    // A point on the ground 39 m off the centre across the light is still on the map; 60 m is off it.
    const Vector3 across = glm::normalize(glm::cross(sun, Vector3(0.f, 1.f, 0.f)));
    for (const auto& [distance, inside] : {std::pair{39.f, true}, std::pair{60.f, false}}) {
        const Vector2 t = engine::ShadowTexelOf(p, centre + across * distance, kMap);
        const bool on = t.x >= 0.f && t.x <= kMap && t.y >= 0.f && t.y <= kMap;
        EXPECT_EQ(on, inside) << "a point " << distance << " m across the light at texel (" << t.x << ", " << t.y
                              << ")";
    }
}

} // namespace
