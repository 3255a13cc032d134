// The drive's cameras: the follow camera's offset states over the ramp, its smoothing, the camera
// trigger volumes, the chase camera's game operations, and the two cameras of other scenes.
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/vehicle/chase_camera.h"
#include "game/driving/cameras/camera_follow.h"
#include "game/driving/cameras/camera_rotate.h"
#include "game/driving/cameras/camera_zoom_triger.h"
#include "game/driving/cameras/chase_camera_control.h"
#include "game/driving/cameras/smooth_follow.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/spawnpoint_container.h"
#include "tests/game/driving/drive_test_support.h"
#include "tests/support/engine_test.h"
#include "tests/support/vector_assertions.h"

#include <cmath>

using namespace game;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.f / 60.f;
// At 4.45 units a second this is about 0.074 per frame. The expectations below are built from it,
// so they assume 60 frames a second.
constexpr float kStep = CameraFollow::kOffsetRate * kFrame; // offset change per frame

using testing_support::Near;

class FollowCameraTest : public testing_support::EngineTest {
protected:
    // A player object far ahead and a follow camera that has started (so it is in the ready state).
    void Build() {
        // The player is made and tagged before the first frame, because the camera looks for that
        // tag when it starts.
        player = GameObject::Create("PlayerCar");
        player->tag = "Player";
        player->transform()->SetPosition(Vector3(0.f, 0.f, 100.f));
        follow = GameObject::Create("FollowCamera")->AddComponent<CameraFollow>();
        Frames(1);
    }
    // Clears all five state flags, then sets the one that `flag` points to, or none for null.
    // Build leaves the ready state on and may already have moved the offset, so both are
    // overwritten before a test measures anything.
    void OnlyState(bool CameraFollow::*flag, Vector3 start) {
        CameraFollow& c = *follow;
        c.isGameStart = c.changeoffsetAtStartRampTrigger = c.changeoffsetAtEndOfRampTrigger = false;
        c.ChangeOffsetBackToNormal = c.changeOffsetToCameraReadyToGo = false;
        if (flag) c.*flag = true;
        c.offset = start;
    }

    engine::Ref<GameObject> player;
    engine::Ref<CameraFollow> follow;
};

TEST_F(FollowCameraTest, StartFindsThePlayerAndEntersTheReadyState) {
    Build();
    EXPECT_EQ(follow->target.get(), player->transform());
    EXPECT_TRUE(follow->changeOffsetToCameraReadyToGo);
    EXPECT_EQ(CameraFollow::instance->get(), follow.get());
}

TEST_F(FollowCameraTest, EachStateReshapesTheOffsetWithItsLimits) {
    // One row per state. The expected offsets are those after the first frame and after a further
    // five seconds, when each moving part has reached its limit.
    struct Case {
        const char* state;
        bool CameraFollow::*flag;
        Vector3 start;
        Vector3 afterOneFrame;
        Vector3 afterFiveSeconds;
    };
    // The intro's z goes from -10 to -4.5 in 5.5 / 4.45, about 1.2 s, and the climb's y from 2 to
    // 12 in about 2.2 s. The return sets y and z at once and moves x alone, 15 units in about 3.4
    // s. The ready state leaves x as it finds it, here 3.
    const Case cases[] = {
        {"intro", &CameraFollow::isGameStart, Vector3(1.f, 0.f, -10.f), Vector3(1.f, kStep, -10.f + kStep),
         Vector3(1.f, 3.5f, -4.5f)},
        {"ramp climb", &CameraFollow::changeoffsetAtStartRampTrigger, Vector3(0.f, 2.f, -10.f),
         Vector3(0.f, 2.f + kStep, -10.f + kStep), Vector3(0.f, 12.f, -3.f)},
        {"return", &CameraFollow::ChangeOffsetBackToNormal, Vector3(-15.f, 12.f, -3.f),
         Vector3(-15.f + kStep, 4.5f, -8.8f), Vector3(0.f, 4.5f, -8.8f)},
        {"ready", &CameraFollow::changeOffsetToCameraReadyToGo, Vector3(3.f, 2.f, -10.f),
         Vector3(3.f, 2.f + kStep, -10.f + kStep), Vector3(3.f, 4.5f, -8.8f)},
        {"none", nullptr, Vector3(3.f, 2.f, -10.f), Vector3(3.f, 2.f, -10.f), Vector3(3.f, 2.f, -10.f)},
    };
    for (const Case& c : cases) {
        // A new engine per row, so that no second object tagged Player and no second follow camera
        // is left from the row before.
        MakeEngine();
        Build();
        OnlyState(c.flag, c.start);
        Frames(1);
        EXPECT_TRUE(Near(follow->offset, c.afterOneFrame)) << c.state << ", first frame";
        // Five seconds outlast the slowest row, the return's 3.4 s, so the offset must have
        // stopped at its limit and not run past it.
        Seconds(5.f);
        EXPECT_TRUE(Near(follow->offset, c.afterFiveSeconds)) << c.state << ", after 5 s";
    }
}

TEST_F(FollowCameraTest, ReturnBringsXBackToZeroInAboutThreePointFourSeconds) {
    Build();
    // 15 / 4.45 is about 3.37 s, which lies between the two checks. At 3.3 s x is still near -0.3;
    // at 3.4 s an unlimited step would have passed 0, so the exact 0 shows that it is held there.
    OnlyState(&CameraFollow::ChangeOffsetBackToNormal, Vector3(-15.f, 12.f, -3.f));
    Seconds(3.3f);
    EXPECT_LT(follow->offset.x, 0.f) << "still on its way at 3.3 s, found x " << follow->offset.x;
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(follow->offset.x, 0.f) << "back at 0 by 3.4 s";
}

TEST_F(FollowCameraTest, LeaveStateJumpsToMinusTwoKeepsGoingAndReturnsThreeSecondsLater) {
    Build();
    // Begins with the offset at which the ramp climb ends, as in a real drive from the climb into
    // the leave state.
    OnlyState(&CameraFollow::changeoffsetAtEndOfRampTrigger, Vector3(0.f, 12.f, -3.f));
    Frames(1);
    // The jump replaces the step in this frame: x is exactly -2, y drops from 12 to 3 at once and
    // z is kept.
    EXPECT_FLOAT_EQ(follow->offset.x, -2.f) << "the first frame jumps to -2";
    EXPECT_FLOAT_EQ(follow->offset.y, 3.f);
    EXPECT_FLOAT_EQ(follow->offset.z, -3.f);
    Frames(60);
    // Sixty steps of about 0.074 take x from -2 to about -6.45; the tolerance covers the rounding
    // of that many additions.
    EXPECT_NEAR(follow->offset.x, -2.f - 60.f * kStep, 1e-3f) << "then -4.45 per second";
    Seconds(1.8f); // 2.8 s into the state
    EXPECT_TRUE(follow->changeoffsetAtEndOfRampTrigger) << "the leave state lasts 3 s";
    EXPECT_FALSE(follow->ChangeOffsetBackToNormal);
    // Brings the time in the state from about 2.82 s to 3.07 s, across the 3 s limit.
    Seconds(0.25f);
    EXPECT_FALSE(follow->changeoffsetAtEndOfRampTrigger) << "3 s later the return begins";
    EXPECT_TRUE(follow->ChangeOffsetBackToNormal);
    // By then x is near -15.3 and needs about 3.5 s to return, so ten seconds show both the limits
    // reached and the state kept.
    Seconds(10.f);
    EXPECT_TRUE(follow->ChangeOffsetBackToNormal) << "the return state stays";
    EXPECT_TRUE(Near(follow->offset, Vector3(0.f, 4.5f, -8.8f)));
}

TEST_F(FollowCameraTest, EarlierStatesWinAndReadyToGoEndsTheIntro) {
    Build();
    OnlyState(&CameraFollow::isGameStart, Vector3(0.f, 2.f, -10.f));
    // Two states are set at once; the offset reached tells which one was obeyed, since the intro
    // stops at y 3.5 and the climb at 12.
    follow->changeoffsetAtStartRampTrigger = true;
    Seconds(5.f);
    EXPECT_TRUE(Near(follow->offset, Vector3(0.f, 3.5f, -4.5f))) << "the intro decides while it is set";
    // Clears the intro and sets the ready state but leaves the ramp flag alone. With both set the
    // climb wins, so the order is intro, climb, ready.
    follow->SetCameraToReadyToGo();
    EXPECT_FALSE(follow->isGameStart);
    EXPECT_TRUE(follow->changeOffsetToCameraReadyToGo);
    Seconds(5.f);
    EXPECT_TRUE(Near(follow->offset, Vector3(0.f, 12.f, -3.f))) << "then the ramp climb, found earlier in the order";
}

TEST_F(FollowCameraTest, CameraClosesAnEighthOfTheGapEachFrameAndLooksAtTheTarget) {
    Build();
    // With no state set the offset stays constant, which leaves the smoothing as the one thing
    // that moves the camera.
    OnlyState(nullptr, Vector3(0.f, 0.f, -10.f)); // desired point: (0, 0, 90)
    follow->transform()->SetPosition(Vector3(0.f));
    // The first frame covers 90 / 8 = 11.25. The second covers an eighth of the remaining 78.75,
    // about 9.84, so the steps shrink with the gap.
    Frames(1);
    EXPECT_TRUE(Near(follow->transform()->position(), Vector3(0.f, 0.f, 90.f * 0.125f)));
    Frames(1);
    EXPECT_TRUE(Near(follow->transform()->position(), Vector3(0.f, 0.f, 11.25f + 78.75f * 0.125f)));
    EXPECT_TRUE(Near(follow->transform()->forward(), Vector3(0.f, 0.f, 1.f))) << "looking at the target";
    // The offset is in world space: turning the vehicle does not swing the camera round.
    player->transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f));
    // After 180 frames the gap left is far below the tolerance. An offset that turned with the
    // vehicle would have put the camera near (-10, 0, 100) instead.
    Seconds(3.f);
    EXPECT_TRUE(Near(follow->transform()->position(), Vector3(0.f, 0.f, 90.f), 1e-2f));
}

// Camera trigger volumes at the free-roam start, entered by moving the player's body into them.
class CameraTriggerTest : public testing_support::EngineTest {
protected:
    // Plays the whole scene, from building it to the player's entry, so a test has just the
    // outcome to read. Every object a trigger may switch starts in the opposite state: the in-game
    // camera and the scenery off, the chase camera, the top set and the reset button on.
    void Build(CameraZoomTriger::TriggerType kind, const char* tag = "Player") {
        manager = drive_test::MakeManager();
        inGame = GameObject::Create("InGameCamera");
        chase = GameObject::Create("ChaseCamera");
        inGame->SetActive(false);
        manager->inGameCamera = inGame;
        manager->chaseCamera = chase;
        manager->topSet = GameObject::Create("TopSet");
        manager->freeRoamResetBtn = GameObject::Create("FreeRoamResetBtn");
        auto* map = GameObject::Create("City1Map")->AddComponent<SpawnpointContainer>();
        map->cityObj = GameObject::Create("City1Scenery");
        map->cityObj->SetActive(false);
        manager->spawnpointcontainer = map;
        follow = GameObject::Create("FollowCamera")->AddComponent<CameraFollow>();
        car = drive_test::MakePlayerBody("PlayerCar", Vector3(0.f, 0.5f, -50.f));
        // Replaces the tag before the first frame, so an untagged body is untagged throughout.
        car->tag = tag;
        auto* volume = drive_test::MakeTriggerBox("CameraTrigger", Vector3(0.f, 0.5f, 0.f), Vector3(10.f, 4.f, 4.f));
        volume->AddComponent<CameraZoomTriger>()->triggertype = kind;
        // The car waits 50 units short of the volume while the follow camera starts and enters its
        // ready state; the move after it is then a true entry.
        Frames(2);
        car->transform()->SetPosition(Vector3(0.f, 0.5f, 0.f));
        Frames(2);
    }

    engine::Ref<InGameManager> manager;
    engine::Ref<GameObject> inGame, chase, car;
    engine::Ref<CameraFollow> follow;
};

TEST_F(CameraTriggerTest, EachKindReactsToThePlayer) {
    using Kind = CameraZoomTriger::TriggerType;
    Build(Kind::startingTrigger);
    EXPECT_TRUE(inGame->activeSelf()) << "starting trigger: own follow camera on";
    EXPECT_FALSE(chase->activeSelf()) << "starting trigger: chase camera off";

    // Each kind gets its own engine, so a flag or a hidden object left by one cannot decide the
    // checks of the next.
    MakeEngine();
    Build(Kind::rampEntryTrigger);
    EXPECT_TRUE(follow->changeoffsetAtStartRampTrigger);
    // The ready state was on from the camera's start, so the trigger has to clear it as well as
    // set the climb.
    EXPECT_FALSE(follow->changeOffsetToCameraReadyToGo);
    EXPECT_FALSE(manager->topSet->activeSelf()) << "ramp entry hides the top set";
    EXPECT_TRUE(manager->freeRoamResetBtn->activeSelf());

    MakeEngine();
    Build(Kind::rampExitTrigger);
    EXPECT_TRUE(follow->changeoffsetAtEndOfRampTrigger);
    EXPECT_FALSE(follow->changeoffsetAtStartRampTrigger);
    EXPECT_FALSE(manager->freeRoamResetBtn->activeSelf()) << "ramp exit hides the free-roam reset button";
    EXPECT_TRUE(manager->topSet->activeSelf());

    MakeEngine();
    Build(Kind::enableCityTrigger);
    EXPECT_TRUE(manager->spawnpointcontainer->cityObj->activeSelf()) << "the city trigger switches the scenery on";
}

TEST_F(CameraTriggerTest, AnObjectWithoutThePlayerTagChangesNothing) {
    using Kind = CameraZoomTriger::TriggerType;
    // Every kind is checked against the effects of all four, so a reaction that belongs to another
    // kind would be caught too.
    for (Kind kind : {Kind::startingTrigger, Kind::rampEntryTrigger, Kind::rampExitTrigger, Kind::enableCityTrigger}) {
        MakeEngine();
        Build(kind, "Untagged");
        EXPECT_FALSE(inGame->activeSelf()) << "kind " << static_cast<int>(kind);
        EXPECT_TRUE(manager->topSet->activeSelf() && manager->freeRoamResetBtn->activeSelf())
            << "kind " << static_cast<int>(kind);
        EXPECT_FALSE(follow->changeoffsetAtStartRampTrigger || follow->changeoffsetAtEndOfRampTrigger)
            << "kind " << static_cast<int>(kind);
        EXPECT_FALSE(manager->spawnpointcontainer->cityObj->activeSelf()) << "kind " << static_cast<int>(kind);
    }
}

class ChaseCameraControlTest : public testing_support::EngineTest {};

TEST_F(ChaseCameraControlTest, FollowsThePlayerCarStopsFollowingAndStepsModes) {
    auto* manager = drive_test::MakeManager();
    auto* car = drive_test::MakePlayerBody("PlayerCar", Vector3(0.f, 0.5f, 20.f));
    manager->myPlayerCar = car;
    auto* cameraObj = GameObject::Create("ChaseCamera");
    auto* camera = cameraObj->AddComponent<engine::ChaseCamera>();
    cameraObj->AddComponent<ChaseCameraControl>();
    // Taken through the static instance, as other game code would reach it, and checked before use
    // because it stays empty if the component did not wake.
    ChaseCameraControl* control = ChaseCameraControl::instance->get();
    ASSERT_NE(control, nullptr) << "the instance is set when the camera wakes";

    // The vehicle comes from the controller's myPlayerCar, which is why that was set first.
    control->SetTargetForCamera();
    EXPECT_EQ(camera->target(), car->transform());
    // Lets the camera follow for a while, so that the stop is tested on a camera that has been
    // moving.
    Seconds(1.f);
    control->SetCameraTargetToNull();
    EXPECT_EQ(camera->target(), nullptr);
    // Read after the target is cleared. The car then moves 180 units, so even slight following
    // would show.
    const Vector3 stopped = cameraObj->transform()->position();
    car->transform()->SetPosition(Vector3(0.f, 0.5f, 200.f));
    Seconds(1.f);
    EXPECT_TRUE(Near(cameraObj->transform()->position(), stopped)) << "the camera stays where it is";

    using Mode = engine::ChaseCamera::Mode;
    camera->SetAvailable(Mode::wheel, false);
    camera->SetAvailable(Mode::cinematic, false);
    // The walk starts from third person. With two modes switched off five are left, so the fifth
    // step is back at third person and the sixth shows the wrap to hood.
    const Mode expected[] = {Mode::hood, Mode::fixed, Mode::top, Mode::orbit, Mode::thirdPerson, Mode::hood};
    for (Mode m : expected) {
        control->NextMode();
        EXPECT_EQ(static_cast<int>(camera->mode()), static_cast<int>(m)) << "next mode skips unavailable ones";
    }
    // The loop ends on hood, so returning to third person is a real change.
    control->NormalCam();
    EXPECT_EQ(camera->mode(), Mode::thirdPerson);
}

TEST_F(ChaseCameraControlTest, TargetingWithoutAControllerOrCarChangesNothing) {
    auto* cameraObj = GameObject::Create("ChaseCamera");
    auto* camera = cameraObj->AddComponent<engine::ChaseCamera>();
    auto* control = cameraObj->AddComponent<ChaseCameraControl>();
    control->SetTargetForCamera();
    EXPECT_EQ(camera->target(), nullptr) << "no play-scene controller";
    // Now there is a controller, but its myPlayerCar was never set; both missing links must leave
    // the target empty.
    drive_test::MakeManager();
    control->SetTargetForCamera();
    EXPECT_EQ(camera->target(), nullptr) << "a controller without a vehicle";
}

class OtherCamerasTest : public testing_support::EngineTest {};

TEST_F(OtherCamerasTest, SmoothFollowSwingsBehindTheTargetAtItsHeight) {
    auto* player = GameObject::Create("PlayerCar");
    player->tag = "Player";
    player->transform()->SetPosition(Vector3(10.f, 1.f, 10.f));
    player->transform()->SetEulerAngles(Vector3(0.f, 90.f, 0.f)); // facing +x
    auto* cam = GameObject::Create("SmoothCamera")->AddComponent<SmoothFollow>();
    Frames(1);
    ASSERT_EQ(cam->target.get(), player->transform()) << "the target is the object tagged Player";
    // The camera eases towards its place, so it gets six seconds and a loose tolerance. Facing +x,
    // behind means -x: 10 - 10 = 0, the height is 1 + 5 = 6, and z stays 10.
    Seconds(6.f);
    EXPECT_TRUE(Near(cam->transform()->position(), Vector3(0.f, 6.f, 10.f), 0.05f))
        << "distance 10 behind and height 5 above";
    // From (0, 6, 10) to the target at (10, 1, 10) is (10, -5, 0), so the camera looks down at the
    // target and not level along its heading.
    EXPECT_TRUE(Near(cam->transform()->forward(), glm::normalize(Vector3(10.f, -5.f, 0.f)), 0.01f));

    // The tag moves to another object, so finding that one proves a fresh search and not a
    // remembered player.
    cam->target = nullptr;
    auto* other = GameObject::Create("Other");
    other->tag = "Player";
    player->tag = "Untagged";
    // The search runs when the delay ends: the target is still empty after 0.9 s and set by 1.1 s.
    cam->SetTarget();
    Seconds(0.9f);
    EXPECT_EQ(cam->target.get(), nullptr) << "SetTarget looks for the player 1 s later";
    Seconds(0.2f);
    EXPECT_EQ(cam->target.get(), other->transform());
}

TEST_F(OtherCamerasTest, LookAtCameraFadesInAndSitsAboveAndBehindItsTarget) {
    auto* target = GameObject::Create("Showcase");
    target->transform()->SetPosition(Vector3(5.f, 0.f, 5.f));
    auto* cam = GameObject::Create("ShowcaseCamera")->AddComponent<CameraRotate>();
    cam->target = target->transform();
    // Used by SetCameraDistance below: 12 behind and 10 above the target at (5, 0, 5) gives (5,
    // 10, -7).
    cam->startCameraDis = 12.f;
    Frames(1);
    EXPECT_EQ(CameraRotate::mee->get(), cam);
    ASSERT_NE(cam->fade(), nullptr);
    // The tolerance leaves room for the fade that the first frame has already done.
    EXPECT_NEAR(cam->fade()->color.a, 0.5f, 0.02f) << "the cover starts at half opacity";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(cam->fade()->color.a, 0.f) << "and is clear after 1 s";
    cam->SetCameraDistance();
    EXPECT_TRUE(Near(cam->transform()->position(), Vector3(5.f, 10.f, -7.f)));
    // The new place has the camera's own height and z, so the direction to it is exactly +x.
    target->transform()->SetPosition(Vector3(50.f, 10.f, -7.f));
    Frames(1);
    EXPECT_TRUE(Near(cam->transform()->forward(), Vector3(1.f, 0.f, 0.f))) << "keeps looking at the target";
}

} // namespace
