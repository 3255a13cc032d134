// Scoring props and decoration props of levels and maps, on real physics where contacts matter.
#include "engine/anim/animator.h"
#include "engine/core/resources.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/driving/controls/on_foot_character_control.h"
#include "game/driving/layout/creates_cubes.h"
#include "game/driving/layout/disableit.h"
#include "game/driving/layout/generate_random_char.h"
#include "game/driving/layout/object_trigger.h"
#include "game/driving/layout/rotate_gameobj.h"
#include "game/driving/layout/super_hero_anim_manager.h"
#include "game/driving/play/in_game_manager.h"
#include "game/garage/character_manager.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"

#include <cmath>
#include <map>
#include <tuple>

using namespace game;
using engine::GameObject;
using engine::Vector3;
using Mode = ModeSelectManager::ModeType;

namespace {

// Parks the player body at z -30, well away from the origin where props stand, so nothing touches
// until a test moves the car. Tests call Build first, then add a prop, run frames and read the
// score from the manager.
class ScoringPropTest : public testing_support::EngineTest {
protected:
    // The mode is static state, so it is written before the manager exists; whatever reads it
    // while being set up then sees the mode under test.
    void Build(Mode mode) {
        ModeSelectManager::modetype = mode;
        manager = drive_test::MakeManager();
        car = drive_test::MakePlayerBody("PlayerCar", Vector3(0.f, 0.5f, -30.f));
    }
    // The prop sits at the origin at the car's own height of 0.5. Its points and pedestrian flag
    // are written before the next frame runs, so the first entry already uses them.
    ObjectTrigger* TriggerProp(const std::string& name, int points, bool pedestrian) {
        auto* prop = drive_test::MakeTriggerBox(name, Vector3(0.f, 0.5f, 0.f), Vector3(2.f, 2.f, 2.f));
        auto* trigger = prop->AddComponent<ObjectTrigger>();
        trigger->scoreForThisObj = points;
        trigger->isCharacter = pedestrian;
        return trigger;
    }
    // Moves the car by setting its position instead of driving it. The two frames after each move
    // give physics time to report the overlap and then its end; without the second move a repeated
    // call would not count as a new entry.
    void EnterAndLeave() {
        car->transform()->SetPosition(Vector3(0.f, 0.5f, 0.f));
        Frames(2);
        car->transform()->SetPosition(Vector3(0.f, 0.5f, -30.f));
        Frames(2);
    }

    engine::Ref<InGameManager> manager;
    engine::Ref<GameObject> car;
};

TEST_F(ScoringPropTest, TriggerPropPaysOnEveryEntryAndShowsTheScore) {
    Build(Mode::freeRoam);
    TriggerProp("Ring", 25, false);
    Frames(1);
    // The total grows 25, 50, 75, so a prop that paid just once would fail at the second entry.
    for (int entry = 1; entry <= 3; ++entry) {
        EnterAndLeave();
        EXPECT_EQ(manager->score, 25 * entry) << "entry " << entry;
        EXPECT_EQ(manager->scorePointsText->text, std::to_string(25 * entry)) << "entry " << entry;
    }
}

TEST_F(ScoringPropTest, SolidPropPaysOnlyTheFirstHit) {
    Build(Mode::freeRoam);
    auto* crate = GameObject::Create("Crate");
    crate->transform()->SetPosition(Vector3(0.f, 0.5f, 0.f));
    // The crate has its own body and a collider that is not a trigger, so the car meets it as a
    // real collision rather than as an entry into a volume.
    crate->AddComponent<engine::Rigidbody>()->mass = 20.f;
    crate->AddComponent<engine::BoxCollider>()->size = Vector3(1.f);
    crate->AddComponent<ObjectTrigger>()->scoreForThisObj = 40;
    auto* body = car->GetComponent<engine::Rigidbody>();
    // The body has to be non-kinematic for a set velocity to end in a collision response. Gravity
    // is off because this test builds no ground to carry the car.
    body->SetKinematic(false);
    body->useGravity = false;
    car->transform()->SetPosition(Vector3(0.f, 0.5f, -5.f));
    // From z -5 to the crate's near face at -0.5 is 4.5 units, at most about 0.45 s at this speed,
    // so the hit falls well within the second that follows.
    body->SetVelocity(Vector3(0.f, 0.f, 10.f));
    Seconds(1.f);
    // This has to stop the test: had the first run missed, the second could earn the 40 points and
    // the final check would still pass.
    ASSERT_TRUE(crate->GetComponent<ObjectTrigger>()->isFirstTimeHit) << "the vehicle hits the crate";
    EXPECT_EQ(manager->score, 40);
    // Hit it again from the other side.
    body->SetVelocity(Vector3(0.f));
    // The first hit may have pushed the crate away, so the second run starts from where the crate
    // is now, 6 units beyond it, and drives back.
    car->transform()->SetPosition(crate->transform()->position() + Vector3(0.f, 0.f, 6.f));
    body->SetVelocity(Vector3(0.f, 0.f, -10.f));
    Seconds(1.f);
    EXPECT_EQ(manager->score, 40) << "a solid prop pays once";
}

TEST_F(ScoringPropTest, PedestrianIsKnockedDownInCareerAndFreeRoamAndPaysInEveryMode) {
    struct Case {
        Mode mode;
        bool knockedDown;
    };
    for (const Case c : {Case{Mode::Levels, true}, Case{Mode::freeRoam, true}, Case{Mode::multiplayer, false},
                         Case{Mode::specialEvent, false}}) {
        // A new engine and manager for each mode keep the expected score at 15 instead of letting
        // it add up to 30, 45 and 60.
        MakeEngine();
        Build(c.mode);
        // Held through a Ref and not a plain pointer, because the walker is destroyed in some
        // cases and the last check asks the Ref whether it still exists.
        engine::Ref<GameObject> walker = TriggerProp("Pedestrian", 15, true)->gameObject();
        // The animator sits on a child object, so a knock-down has to look below the prop itself
        // to switch it off.
        auto* model = GameObject::Create("PedestrianModel", walker.get());
        auto* animator = model->AddComponent<engine::Animator>();
        auto* agent = walker->AddComponent<engine::NavAgent>();
        agent->points = {Vector3(0.f, 0.5f, 0.f), Vector3(0.f, 0.5f, 1.f)};
        // At this speed the walker covers about 0.02 units in two seconds, so it is still in the
        // car's way when the car arrives.
        agent->speed = 0.01f;
        Frames(1);
        EnterAndLeave();
        const int mode = static_cast<int>(c.mode);
        EXPECT_EQ(manager->score, 15) << "mode " << mode;
        ASSERT_TRUE(walker) << "mode " << mode;
        EXPECT_EQ(walker->GetComponent<engine::BoxCollider>()->enabled(), !c.knockedDown) << "mode " << mode;
        EXPECT_EQ(animator->enabled(), !c.knockedDown) << "mode " << mode;
        EXPECT_EQ(agent->enabled(), c.mode != Mode::freeRoam) << "only free roam stops the walking, mode " << mode;
        // The existence check above has shown that the walker outlives the hit itself; waiting
        // just over 2 s then separates delayed removal from none.
        Seconds(2.1f);
        EXPECT_EQ(static_cast<bool>(walker), !c.knockedDown) << "knocked down pedestrians go 2 s later, mode " << mode;
    }
}

class DecorationPropTest : public testing_support::EngineTest {};

TEST_F(DecorationPropTest, BlockStackMakesDepthCopiesOnEachPlaceWithDrawnColours) {
    // The stack knows its block by name, so the factory is registered before the stack's first
    // frame. The block needs a renderer because the drawn colour is read from its material.
    engine::Resources::Register("TestBlock", [] {
        auto* block = GameObject::Create("TestBlock");
        block->AddComponent<engine::MeshRenderer>();
        return block;
    });
    auto* stack = GameObject::Create("Stack");
    stack->transform()->SetPosition(Vector3(10.f, 2.f, 20.f));
    // Turning the stack by 45° tells world axes from the stack's own: the copies are still
    // expected along world x and z, without rotation.
    stack->transform()->SetEulerAngles(Vector3(0.f, 45.f, 0.f));
    auto* cubes = stack->AddComponent<CreatesCubes>();
    cubes->cubeTemplate = "TestBlock";
    cubes->rows = 2;
    cubes->columns = 3;
    cubes->depth = 2;
    cubes->SpaceBetweenObjs = 1.5f;
    cubes->myColor = {engine::Colors::red, engine::Colors::green};
    Frames(1);
    ASSERT_EQ(cubes->copies().size(), 12u) << "rows 2 x columns 3 x depth 2";
    // Counts copies by exact position. Twelve copies over 2 x 3 places leave two in each, which is
    // what the depth of 2 adds.
    std::map<std::tuple<float, float, float>, int> places;
    for (const auto& copy : cubes->copies()) {
        const Vector3 p = copy->transform()->position();
        places[{p.x, p.y, p.z}] += 1;
        EXPECT_NEAR(copy->transform()->eulerAngles().y, 0.f, 1e-3f) << "copies stand unrotated";
        const engine::Color c = copy->GetComponent<engine::MeshRenderer>()->material.color;
        EXPECT_TRUE(c == engine::Colors::red || c == engine::Colors::green) << "a colour of myColor";
    }
    EXPECT_EQ(places.size(), 6u) << "six places";
    for (const auto& [place, n] : places)
        EXPECT_EQ(n, 2) << "depth copies at each place";
    // Exact float keys work here because 1.5 and its multiples have no rounding error: row 1 gives
    // 10 + 1.5 = 11.5 and column 2 gives 20 + 3 = 23.
    EXPECT_EQ(places.count({10.f + 1.5f, 2.f, 20.f + 3.f}), 1u) << "row 1, column 2 is 1.5 along x and 3 along z";
}

TEST_F(DecorationPropTest, TurntableStartsTurningAfterAFifthOfASecond) {
    auto* table = GameObject::Create("Turntable")->AddComponent<RotateGameobj>();
    table->camSpeed = 30.f;
    Seconds(0.15f);
    EXPECT_FALSE(table->isRotate);
    EXPECT_NEAR(table->transform()->eulerAngles().y, 0.f, 1e-3f);
    // Together with the first 0.15 s this makes about 1.2 s. Less the 0.2 s delay, one second of
    // turning remains, 30 degrees, and a falling yaw reads as 330.
    Seconds(1.05f + 1.f / 120.f);
    ASSERT_TRUE(table->isRotate);
    // About the downward axis: the yaw falls, 30 degrees per second for about one second.
    EXPECT_NEAR(table->transform()->eulerAngles().y, 360.f - 30.f, 1.f);
}

TEST_F(DecorationPropTest, MarkerHidesItsMeshesAndSwitchesOffAfterEachEnabling) {
    auto* marker = GameObject::Create("Marker");
    marker->SetActive(false); // set up like a scene object: fields first, then it wakes
    marker->AddComponent<engine::MeshRenderer>();
    auto* child = GameObject::Create("Arrow", marker);
    child->AddComponent<engine::MeshRenderer>();
    // This object has no renderer, yet it counts among the three collected, so hiding has to cope
    // with entries that have nothing to hide.
    GameObject::Create("Empty", child);
    auto* hide = marker->AddComponent<Disableit>();
    hide->Timervalue = 1.f;
    marker->SetActive(true);
    Frames(1);
    EXPECT_EQ(hide->waypoints.size(), 3u) << "the object and its two descendants";
    EXPECT_FALSE(marker->GetComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(child->GetComponent<engine::MeshRenderer>()->enabled());
    Seconds(1.05f);
    EXPECT_FALSE(marker->activeSelf()) << "off 1 s after it was switched on";
    // The second switch-on has to start the timer from zero: the marker is still on after 0.9 s
    // and off by 1.1 s.
    marker->SetActive(true);
    Seconds(0.9f);
    EXPECT_TRUE(marker->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(marker->activeSelf()) << "and again after the next switch-on";
}

TEST_F(DecorationPropTest, RandomCharacterSwitchesOnExactlyOne) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        // The seed changes the draw from round to round, so the result does not hang on one lucky
        // number.
        MakeEngine(false, seed);
        auto* picker = GameObject::Create("RandomChar")->AddComponent<GenerateRandomChar>();
        for (int i = 0; i < 4; ++i) {
            auto* c = GameObject::Create("Char" + std::to_string(i));
            // All four start switched off, so whatever is on after the frame was switched on by
            // the picker.
            c->SetActive(false);
            picker->characters.emplace_back(c);
        }
        Frames(1);
        int on = 0;
        for (const auto& c : picker->characters)
            on += c->activeSelf() ? 1 : 0;
        EXPECT_EQ(on, 1) << "seed " << seed;
    }
}

TEST_F(DecorationPropTest, ShowcaseCharacterPlaysItsNumberedPose) {
    auto* hero = GameObject::Create("Showcase");
    auto* animator = hero->AddComponent<engine::Animator>();
    auto* pose = hero->AddComponent<SuperHeroAnimManager>();
    pose->animCount = 3;
    Frames(1);
    EXPECT_EQ(pose->superheroAnimController.get(), animator);
    EXPECT_EQ(animator->GetInteger("anim"), 3);
}

// Walker must come first, as WalkInto moves the walker it returns. The resting place at z -20 lies
// outside the trigger volumes, the nearest of which begins at z -1.5.
class OnFootCharacterTest : public testing_support::EngineTest {
protected:
    // A walker dressed as character 2, with a body that can walk into trigger volumes.
    OnFootCharacterControl* Walker() {
        // Set before the walker wakes, because waking does the dressing: the first test checks the
        // models without running a frame.
        CharacterManager::characterIndex = 2;
        auto* walker = GameObject::Create("OnFootHero");
        walker->SetActive(false); // fields first, then it wakes, as in a scene
        walker->transform()->SetPosition(Vector3(0.f, 1.f, -20.f));
        walker->AddComponent<engine::Rigidbody>()->SetKinematic(true);
        walker->AddComponent<engine::CapsuleCollider>();
        walker->AddComponent<engine::Animator>();
        auto* control = walker->AddComponent<OnFootCharacterControl>();
        // Models and avatars share one index, so character 2 must get the third of both. The
        // models start off, which leaves the dressing to switch one on.
        for (int i = 0; i < 3; ++i) {
            auto* model = GameObject::Create("HeroModel" + std::to_string(i), walker);
            model->SetActive(false);
            control->superheroModels.emplace_back(model);
            control->superheroAvatar.push_back(engine::Avatar{"HeroAvatar" + std::to_string(i)});
        }
        walker->SetActive(true);
        return control;
    }
    // The trigger gets a frame to enter the physics world before the walker is put inside it.
    // Triggers stay behind afterwards, so each call needs a z of its own; the caller steps by 10
    // for boxes 3 deep.
    void WalkInto(OnFootCharacterControl* walker, const std::string& triggerName, float z) {
        drive_test::MakeTriggerBox(triggerName, Vector3(0.f, 1.f, z), Vector3(3.f, 3.f, 3.f));
        Frames(1);
        walker->transform()->SetPosition(Vector3(0.f, 1.f, z));
        Frames(2);
        walker->transform()->SetPosition(Vector3(0.f, 1.f, -20.f));
        Frames(2);
    }
};

TEST_F(OnFootCharacterTest, DressesTheWalkerAsTheChosenCharacter) {
    OnFootCharacterControl* walker = Walker();
    EXPECT_EQ(OnFootCharacterControl::instance->get(), walker);
    EXPECT_TRUE(walker->superheroModels[2]->activeSelf());
    EXPECT_FALSE(walker->superheroModels[0]->activeSelf() || walker->superheroModels[1]->activeSelf());
    ASSERT_TRUE(walker->myAnimator);
    EXPECT_EQ(walker->myAnimator->avatar.name, "HeroAvatar2");
}

TEST_F(OnFootCharacterTest, WalkingIntoAVehicleTriggerChoosesThatVehicle) {
    OnFootCharacterControl* walker = Walker();
    struct Case {
        const char* name;
        int carIndexAfter;
    };
    // The order matters because the chosen index carries over from row to row. Numbers 15, 1 and 3
    // select 14, 0 and 2, one less than the number; the other names leave the index as it was, so
    // 16 still shows 14.
    const Case cases[] = {
        {"CarCollider_15", 14}, {"CarCollider_16", 14}, {"CarCollider_1", 0}, {"CarCollider_0", 0},
        {"CarCollider_07", 0},  {"CarCollider_x", 0},   {"Fence", 0},         {"CarCollider_3", 2},
    };
    float z = 0.f;
    for (const Case& c : cases) {
        WalkInto(walker, c.name, z);
        z += 10.f;
        ASSERT_TRUE(walker->CarTriggerObj) << c.name;
        EXPECT_EQ(walker->CarTriggerObj->name, c.name) << "the last trigger walked into";
        EXPECT_EQ(UpgradeManager::carIndex.get(), c.carIndexAfter) << "after walking into " << c.name;
    }
}

} // namespace
