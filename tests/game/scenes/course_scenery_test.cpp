// The roadside of the career courses as built: every course has rails, lamps, trees and hills that
// carry no collider and keep off the road and out of the fail zones; each course takes the sky of
// its theme when it is switched on; pools ripple; the decoration shares its meshes so it draws in
// few instanced batches.
#include "engine/core/game_object.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/physics/collider.h"
#include "game/data/design_data.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/layout/water_surface.h"
#include "game/scenes/gameplay_levels.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;

namespace {

// Builds career courses and measures them from above, ignoring height. The helpers find a level's
// parts by name, join start, checkpoints and finish into a line, and tell how far a point lies
// from that line or whether it falls in a fail box. The tests apply them to every piece of
// scenery, then switch courses on to read the resulting sky, and let time run to see the water
// move. Names matter throughout, because route points and kinds of scenery are recognised by them.
class CourseScenery : public testing_support::EngineTest {};

// Looks at direct children only and returns the first match. The null result for a missing name is
// what ends the checkpoint loop in Route.
GameObject* Child(GameObject* root, const std::string& name) {
    for (engine::Transform* child : root->transform()->children())
        if (child->gameObject()->name == name) return child->gameObject();
    return nullptr;
}

// The driven line: start, checkpoints in order, finish.
std::vector<Vector3> Route(GameObject* level) {
    std::vector<Vector3> route;
    if (GameObject* start = Child(level, "StartPoint")) route.push_back(start->transform()->position());
    // Stops at the first number not found, so checkpoints must be numbered from 1 without gaps;
    // anything after a gap would drop out of the line.
    for (int i = 1; GameObject* c = Child(level, "Checkpoint" + std::to_string(i)); ++i)
        route.push_back(c->transform()->position());
    if (GameObject* finish = Child(level, "Finish")) route.push_back(finish->transform()->position());
    return route;
}

// Takes the smallest distance to any stretch between neighbouring points, in x and z only. For a
// stretch from (0, 0) to (0, 100) and a point at (8, 50), t is 0.5 and the distance 8. A route
// with fewer than two points has no stretch and gives 1e9.
float DistanceToRoute(Vector3 p, const std::vector<Vector3>& route) {
    float best = 1e9f;
    for (std::size_t i = 1; i < route.size(); ++i) {
        const Vector3 a = route[i - 1], b = route[i];
        const float abx = b.x - a.x, abz = b.z - a.z;
        // Position of the nearest point along the stretch, 0 at a and 1 at b. The clamp keeps it
        // on the stretch: a point 30 units before a is measured to a itself, not to the line
        // extended backwards. Neighbouring points must differ in x or z, since their squared
        // distance is the divisor.
        const float t = std::clamp(((p.x - a.x) * abx + (p.z - a.z) * abz) / (abx * abx + abz * abz), 0.f, 1.f);
        best = std::min(best, std::hypot(p.x - a.x - abx * t, p.z - a.z - abz * t));
    }
    return best;
}

// Fail triggers without a box collider are passed over, and triggers of other kinds do not count.
bool InsideFailZone(Vector3 p, GameObject* level) {
    for (auto* trigger : level->GetComponentsInChildren<game::BaseTrigger>(true)) {
        if (trigger->themetype != game::BaseTrigger::ThemeType::levelFail) continue;
        auto* box = trigger->gameObject()->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        // Moving the point into the trigger's own space lets the box be turned or scaled, and
        // subtracting the centre measures from its middle. A box 10 wide then reaches from -5 to
        // 5, edges included. Height is not compared.
        const Vector3 local = trigger->transform()->InverseTransformPoint(Vector3(p.x, 0.f, p.z)) - box->center;
        if (std::abs(local.x) <= box->size.x * 0.5f && std::abs(local.z) <= box->size.z * 0.5f) return true;
    }
    return false;
}

TEST_F(CourseScenery, EveryCourseHasRoadsideSceneryThatKeepsOffTheRoadAndTheFailZones) {
    // Levels are numbered from 1, so the last one equals the count.
    for (int n = 1; n <= game::play::CareerLevelCount(); ++n) {
        GameObject* level = game::play::BuildCareerLevel(n);
        GameObject* scenery = Child(level, "Scenery");
        ASSERT_NE(scenery, nullptr) << "level " << n;
        EXPECT_TRUE(scenery->GetComponentsInChildren<engine::Collider>(true).empty())
            << "level " << n << ": expected decoration without colliders";
        const std::vector<Vector3> route = Route(level);
        // Three points are the least that start, one checkpoint and finish make. This also guards
        // the distance checks: without a stretch DistanceToRoute returns 1e9, and every piece
        // would pass as far away.
        ASSERT_GE(route.size(), 3u) << "level " << n;
        int rails = 0, lamps = 0, trees = 0, hills = 0;
        for (engine::Transform* child : scenery->transform()->children()) {
            const std::string& name = child->gameObject()->name;
            const Vector3 at = child->position();
            // A search with rfind from position 0 matches only at the beginning, so this is a
            // prefix test and names may carry any ending.
            const bool rail = name.rfind("Rail", 0) == 0, lamp = name.rfind("Lamp", 0) == 0;
            const bool tree = name.rfind("Tree", 0) == 0, hill = name.rfind("Hill", 0) == 0;
            // Each flag adds 0 or 1. A child with none of the four prefixes is not counted but
            // still has to meet the clearance below.
            rails += rail;
            lamps += lamp;
            trees += tree;
            hills += hill;
            if (hill) {
                // Its foot (half its width out from the centre) stays far from the road.
                const float foot = child->localScale().x * 0.5f;
                // A hill 80 wide whose centre is 150 from the road has its foot at 150 - 40 = 110
                // and passes.
                EXPECT_GT(DistanceToRoute(at, route) - foot, 100.f)
                    << "level " << n << " " << name << " crowds the road";
                // Hills are held to this much larger distance instead of the clearance and fail
                // zone checks that follow.
                continue;
            }
            // Trees must stand twice as far out as rails, lamps and other pieces. The distance is
            // taken from the centre of each piece to the driven line.
            const float clear = tree ? 12.f : 6.f;
            EXPECT_GE(DistanceToRoute(at, route), clear) << "level " << n << " " << name << " stands on the road";
            EXPECT_FALSE(InsideFailZone(at, level)) << "level " << n << " " << name << " stands in a fail zone";
        }
        // The minimums hold for each course on its own, as the counters start again with every
        // level.
        EXPECT_GE(rails, 10) << "level " << n;
        EXPECT_GE(lamps, 3) << "level " << n;
        EXPECT_GE(trees, 40) << "level " << n;
        EXPECT_GE(hills, 8) << "level " << n;
    }
}

TEST_F(CourseScenery, EachCourseTakesTheSkyOfItsThemeWhenSwitchedOn) {
    const nlohmann::json& data = game::DesignData("levels.json");
    const nlohmann::json& levels = data.at("levels");
    std::set<std::string> themes;
    for (const nlohmann::json& l : levels)
        themes.insert(l.value("theme", std::string()));
    EXPECT_GE(themes.size(), 3u) << "expected courses in several looks";
    // Two courses of different themes, one after the other, as the play scene switches them.
    int first = 0, second = 0;
    // Finds the first course whose theme differs from course 0. The search starts at 1, so a
    // second still at 0 means that none was found, which the assertion below catches.
    for (int i = 1; i < static_cast<int>(levels.size()) && !second; ++i)
        if (levels[i].value("theme", "") != levels[0].value("theme", "")) second = i;
    ASSERT_GT(second, 0);
    for (int index : {first, second}) {
        // The list counts from 0 and levels from 1, hence index + 1.
        GameObject* level = game::play::BuildCareerLevel(index + 1);
        level->SetActive(true);
        const nlohmann::json& sky = data.at("themes").at(levels[index].at("theme").get<std::string>()).at("skyTop");
        // Read after the course is switched on. The settings are shared, so the second course has
        // to replace the sky the first one left there.
        const engine::Color top = engine::RenderSettings::Current().skyTopColor;
        EXPECT_NEAR(top.r, sky[0].get<float>(), 1e-4f) << "level " << index + 1;
        EXPECT_NEAR(top.g, sky[1].get<float>(), 1e-4f) << "level " << index + 1;
        EXPECT_NEAR(top.b, sky[2].get<float>(), 1e-4f) << "level " << index + 1;
        EXPECT_TRUE(engine::RenderSettings::Current().fog) << "expected haze on the horizon";
        // Switched off before the next course is built, so only one is on at a time.
        level->SetActive(false);
    }
}

TEST_F(CourseScenery, PoolsRippleAndDecorationSharesItsMeshes) {
    GameObject* level = game::play::BuildCareerLevel(13); // pools, drops and off-ramp water
    level->SetActive(true);
    std::vector<engine::MeshRenderer*> water;
    std::vector<engine::Vector2> before;
    for (auto* surface : level->GetComponentsInChildren<game::WaterSurface>()) {
        water.push_back(surface->gameObject()->GetComponent<engine::MeshRenderer>());
        ASSERT_NE(water.back(), nullptr);
        // Kept in the same order as the water list, so that index i means the same pool in both
        // when they are compared after a second.
        before.push_back(water.back()->material.mainTextureOffset);
    }
    ASSERT_GE(water.size(), 3u);
    Seconds(1.f);
    for (std::size_t i = 0; i < water.size(); ++i) {
        const engine::Vector2 after = water[i]->material.mainTextureOffset;
        // Adds the shifts along both axes, so a pool may drift in either direction and still count
        // as moving.
        EXPECT_GT(std::abs(after.x - before[i].x) + std::abs(after.y - before[i].y), 0.01f)
            << "expected pool surface " << i << " to move";
        EXPECT_EQ(water[i]->material.mainTexture, water[0]->material.mainTexture) << "expected one water texture";
    }
    // Every tree of a kind is one mesh, so all the trees draw in a batch or two per kind.
    std::set<const engine::Mesh*> treeMeshes;
    int trees = 0;
    for (engine::Transform* child : Child(level, "Scenery")->transform()->children()) {
        if (child->gameObject()->name.rfind("Tree", 0) != 0) continue;
        ++trees;
        // The set keeps each mesh address once, however many trees use it. With 40 or more trees,
        // a mesh of its own for each would give at least 40 entries instead of the 4 allowed.
        for (auto* r : child->gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            treeMeshes.insert(r->mesh.get());
    }
    EXPECT_GE(trees, 40);
    EXPECT_LE(treeMeshes.size(), 4u) << "expected the trees to share their meshes";
}

} // namespace
