// What the wheel effects read the ground as: a road drawn as a turned rectangle over marked grass
// is road inside its rectangle and grass outside it, an unmarked collider is unknown, and a road
// switched off (its level left) no longer counts.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/driving/play/ground_surface.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using game::GroundSurface;
using game::SurfaceKind;

class GroundSurfaceTest : public testing_support::EngineTest {};

TEST_F(GroundSurfaceTest, MarkedAreasLieOverTheMarkedGround) {
    GameObject* grass = GameObject::Create("Grass");
    auto* grassBox = grass->AddComponent<engine::BoxCollider>();
    grassBox->size = Vector3(200.f, 1.f, 200.f);
    grass->AddComponent<GroundSurface>()->kind = SurfaceKind::dirt;
    GameObject* bare = GameObject::Create("Bare");
    auto* bareBox = bare->AddComponent<engine::BoxCollider>();

    // A road 10 wide and 40 long, turned 90 degrees: it runs along x.
    GameObject* road = GameObject::Create("Road");
    road->transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    auto* roadMark = road->AddComponent<GroundSurface>();
    roadMark->kind = SurfaceKind::road;
    roadMark->areaHalfSize = Vector2(5.f, 20.f);
    // A sandy patch laid later over the road's east end.
    GameObject* patch = GameObject::Create("Patch");
    patch->transform()->SetPosition(Vector3(18.f, 0.f, 0.f));
    auto* patchMark = patch->AddComponent<GroundSurface>();
    patchMark->kind = SurfaceKind::sand;
    patchMark->areaHalfSize = Vector2(3.f, 3.f);

    struct Case {
        const char* where;
        Vector3 point;
        const engine::Collider* under;
        SurfaceKind expected;
    };
    const Case cases[] = {
        {"on the road, along its length", Vector3(-15.f, 0.f, 2.f), grassBox, SurfaceKind::road},
        {"beside the road (it runs along x, not z)", Vector3(0.f, 0.f, 15.f), grassBox, SurfaceKind::dirt},
        {"past the road's end", Vector3(-25.f, 0.f, 0.f), grassBox, SurfaceKind::dirt},
        {"on the patch laid over the road", Vector3(18.f, 0.f, 1.f), grassBox, SurfaceKind::sand},
        {"high above the road", Vector3(-15.f, 6.f, 0.f), grassBox, SurfaceKind::dirt},
        {"on unmarked ground", Vector3(0.f, 0.f, 50.f), bareBox, SurfaceKind::unknown},
        {"with no ground known", Vector3(0.f, 0.f, 50.f), nullptr, SurfaceKind::unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GroundSurface::At(c.point, c.under), c.expected) << c.where;

    road->SetActive(false);
    EXPECT_EQ(GroundSurface::At(Vector3(-15.f, 0.f, 2.f), grassBox), SurfaceKind::dirt)
        << "expected a road switched off to leave the grass";
    road->SetActive(true);
    EXPECT_EQ(GroundSurface::At(Vector3(-15.f, 0.f, 2.f), grassBox), SurfaceKind::road) << "and to come back with it";
    engine::Destroy(road);
    Frames(1);
    EXPECT_EQ(GroundSurface::At(Vector3(-15.f, 0.f, 2.f), grassBox), SurfaceKind::dirt)
        << "expected a destroyed road to be gone";
}

} // namespace
