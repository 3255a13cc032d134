// The on-foot character walking a capsule body on real physics: walk, run, turn, camera-relative
// moves, the animator it feeds, and the triggers it walks into.
#include "engine/anim/animator.h"
#include "engine/character/third_person_character.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace engine;

// Stands a hero with a capsule body on a wide floor, drives it through moveInput and run or
// through a held key, and lets simulated time pass with Seconds. The tests then compare position,
// heading and ground speed with the values its animator received. The fixture builds the floor,
// the hero and an animator on a child object and lets the body settle, so each test starts from a
// standing character. This probe notes the name of each object whose trigger the hero enters, for
// the last test.
class TriggerProbe : public Component {
public:
    std::vector<std::string> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(other.gameObject()->name); }
};

class ThirdPersonCharacterTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top face lies at y 0, which is where the
        // feet are expected.
        ground->transform()->SetPosition({0.f, -0.5f, 0.f});
        ground->AddComponent<BoxCollider>()->size = {200.f, 1.f, 200.f};
        GameObject* hero = GameObject::Create("OnFootCharacter");
        hero->tag = "Player";
        character = hero->AddComponent<ThirdPersonCharacter>();
        // The tests write moveInput themselves; the key test switches device input back on.
        character->useDeviceInput = false;
        GameObject* model = GameObject::Create("HeroModel", hero);
        // The animator is added after the character has already woken, and on a child, so the
        // character has to find it later than its own Awake.
        animator = model->AddComponent<Animator>();
        Seconds(0.5f); // settle on the ground
    }
    Vector3 At() const { return character->transform()->position(); }
    // Yaw in degrees, 0 along +z and 90 along +x, hence atan2(x, z): forward (1, 0, 0) gives 90.
    // The result lies between -180 and 180, so a heading near 180 can come out with either sign.
    float Heading() const {
        const Vector3 f = character->transform()->forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }
    ThirdPersonCharacter* character = nullptr;
    Animator* animator = nullptr;
};

TEST_F(ThirdPersonCharacterTest, StandsOnACapsuleAndWalksAndRunsForward) {
    ASSERT_NE(character->GetComponent<CapsuleCollider>(), nullptr) << "a capsule is added when missing";
    ASSERT_NE(character->rigidbody(), nullptr);
    EXPECT_TRUE(character->isGrounded()) << "expected the character standing on the ground";
    EXPECT_NEAR(At().y, 0.f, 0.08f) << "expected the feet on the ground, found y " << At().y;

    struct Case {
        const char* what;
        float input;
        bool run;
        float speed;   // expected ground speed
        float forward; // expected "Forward" parameter
    };
    // Forward is the speed as a share of the run speed, signless here: 1.8 / 4.5 = 0.4 for the
    // walk and 1.08 / 4.5 = 0.24 backwards, which goes at 0.6 of the walking speed.
    const Case cases[] = {
        {"walk", 1.f, false, 1.8f, 0.4f},
        {"run", 1.f, true, 4.5f, 1.f},
        {"back", -1.f, false, 1.08f, 0.24f},
        {"stand", 0.f, false, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        character->moveInput = {0.f, c.input};
        character->run = c.run;
        // The cases share one character and follow on from each other, so drift is measured from
        // where the last case ended.
        const Vector3 from = At();
        Seconds(1.f);
        const Vector3 moved = At() - from;
        EXPECT_NEAR(character->groundSpeed(), c.speed, 0.05f)
            << c.what << ": expected ground speed " << c.speed << ", found " << character->groundSpeed();
        EXPECT_NEAR(animator->GetFloat("Forward"), c.forward, 0.02f)
            << c.what << ": expected Forward " << c.forward << ", found " << animator->GetFloat("Forward");
        EXPECT_NEAR(animator->GetFloat("Speed"), c.speed, 0.05f) << c.what;
        EXPECT_TRUE(animator->GetBool("OnGround")) << c.what;
        EXPECT_NEAR(moved.x, 0.f, 0.02f) << c.what << ": walking straight, found sideways drift " << moved.x;
        const float vz = character->rigidbody()->velocity().z;
        // Standing still has no direction to compare, so the sign check is left out for it.
        if (c.input != 0.f) {
            EXPECT_EQ(vz > 0.f, c.input > 0.f) << c.what << ": expected velocity along z with the input, found " << vz;
        }
    }
    const Vector3 up = character->transform()->up();
    EXPECT_NEAR(up.y, 1.f, 1e-3f) << "the body never tips over, found up.y " << up.y;
}

TEST_F(ThirdPersonCharacterTest, TurnsFromInputAndWalksWhereTheCameraLooks) {
    character->moveInput = {1.f, 0.f};
    Seconds(0.5f); // 180°/s for half a second
    EXPECT_NEAR(Heading(), 90.f, 3.f) << "expected a quarter turn right, found heading " << Heading();
    EXPECT_NEAR(animator->GetFloat("Turn"), 1.f, 1e-3f);
    // Drops the turn input and lets the turn end before the camera takes over the meaning of
    // moveInput.
    character->moveInput = {0.f, 0.f};
    Seconds(0.2f);

    GameObject* cam = GameObject::Create("Camera");
    cam->transform()->SetRotation(EulerToQuaternion({20.f, 180.f, 0.f})); // looking down towards -z
    character->cameraTransform = cam->transform();
    character->moveInput = {0.f, 1.f};
    const Vector3 from = At();
    Seconds(2.f);
    // The heading may read 179 or -179 here; DeltaAngle treats both as one degree away from 180.
    EXPECT_NEAR(Mathf::DeltaAngle(Heading(), 180.f), 0.f, 3.f)
        << "expected the character to face where the camera looks, found " << Heading();
    // Two seconds at 1.8 would cover 3.6, so a limit of 2 leaves time to turn from about 90 to 180
    // first.
    EXPECT_LT(At().z - from.z, -2.f) << "expected it to walk towards -z, moved " << At().z - from.z;
}

TEST_F(ThirdPersonCharacterTest, KeysWalkItAndTriggersHearIt) {
    character->useDeviceInput = true;
    GameObject* car = GameObject::Create("CarCollider_3");
    // With a depth of 1 the trigger spans z 2.5 to 3.5, so passing z 2.5 below puts the hero's
    // centre inside it. A solid box would have stopped the capsule at the near face.
    car->transform()->SetPosition({0.f, 1.f, 3.f});
    auto* box = car->AddComponent<BoxCollider>();
    box->size = {3.f, 2.f, 1.f};
    box->isTrigger = true;
    auto* probe = character->gameObject()->AddComponent<TriggerProbe>();
    engine->Service<InputState>().SetKey(KeyCode::W, true);
    Seconds(2.f);
    engine->Service<InputState>().SetKey(KeyCode::W, false);
    EXPECT_GT(At().z, 2.5f) << "expected W to walk the character forward, found z " << At().z;
    EXPECT_EQ(probe->entered, (std::vector<std::string>{"CarCollider_3"}))
        << "expected one entry into the car's trigger";
    Seconds(1.f);
    EXPECT_LT(character->groundSpeed(), 0.01f) << "released keys stop the walk";
    character->SetEnabled(false);
    // No frame runs after SetEnabled, so the parameter has to be reset by the disabling itself,
    // not by a later update.
    EXPECT_EQ(animator->GetFloat("Forward"), 0.f) << "a switched-off character reads as standing";
}

} // namespace
