// The chase camera's modes and target: the next-mode order with unavailable modes skipped, the
// smooth follow, modes fixed on the vehicle, and a cleared target that leaves the camera put.
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/vehicle/chase_camera.h"
#include "tests/support/engine_test.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace engine;
using Mode = ChaseCamera::Mode;

// Drives a chase camera against a bare car object, stepping the engine by frames or seconds and
// reading back the camera's mode, position and facing. One test walks the mode cycle without
// running a frame. The other keeps a single camera through a sequence in which each stage starts
// from the pose the last one left: follow, switch to the hood, clear the target, then destroy it.
class ChaseCameraTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        car = GameObject::Create("PlayerCar");
        car->transform()->SetPosition({0.f, 0.f, 0.f});
        camera = GameObject::Create("ChaseCamera")->AddComponent<ChaseCamera>();
        // Away from the resting place behind the car, about 67 units from it, so that the follow
        // has a visible distance to close.
        camera->transform()->SetPosition({0.f, 30.f, -60.f});
    }
    Vector3 CameraAt() const { return camera->transform()->position(); }
    GameObject* car = nullptr;
    ChaseCamera* camera = nullptr;
};

TEST_F(ChaseCameraTest, NextModeTakesTheNextAvailableModeAndWrapsToThirdPerson) {
    struct Case {
        const char* what;
        std::vector<Mode> unavailable;
        std::vector<Mode> expected; // modes after successive NextMode calls from third person
    };
    // With wheel and top missing, the step after hood lands on fixed and the step after cinematic
    // on orbit. That list runs one step beyond third person to show that the cycle starts again at
    // hood.
    const Case cases[] = {
        {"all available",
         {},
         {Mode::hood, Mode::wheel, Mode::fixed, Mode::cinematic, Mode::top, Mode::orbit, Mode::thirdPerson}},
        {"wheel and top missing",
         {Mode::wheel, Mode::top},
         {Mode::hood, Mode::fixed, Mode::cinematic, Mode::orbit, Mode::thirdPerson, Mode::hood}},
        {"only orbit",
         {Mode::hood, Mode::wheel, Mode::fixed, Mode::cinematic, Mode::top},
         {Mode::orbit, Mode::thirdPerson}},
    };
    for (const Case& c : cases) {
        // The same camera serves every case, so modes switched off by the previous case have to be
        // restored first.
        for (int m = 0; m < ChaseCamera::kModeCount; ++m)
            camera->SetAvailable(static_cast<Mode>(m), true);
        for (Mode m : c.unavailable)
            camera->SetAvailable(m, false);
        camera->SetMode(Mode::thirdPerson);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            camera->NextMode();
            EXPECT_EQ(camera->mode(), c.expected[i])
                << c.what << ", step " << i + 1 << ": expected mode " << static_cast<int>(c.expected[i]) << ", found "
                << static_cast<int>(camera->mode());
        }
    }
    // The request to switch third person off is ignored, which leaves NextMode somewhere to land
    // even when other modes are missing.
    camera->SetAvailable(Mode::thirdPerson, false);
    EXPECT_TRUE(camera->IsAvailable(Mode::thirdPerson)) << "third person is always available";
    camera->SetMode(Mode::hood);
    camera->SetAvailable(Mode::hood, false);
    EXPECT_EQ(camera->mode(), Mode::thirdPerson) << "losing the current mode falls back to third person";
}

TEST_F(ChaseCameraTest, FollowsItsTargetSmoothlyAndStaysPutWhenTheTargetIsCleared) {
    camera->SetTarget(car->transform());
    const float start = glm::length(CameraAt() - car->transform()->position());
    Frames(1);
    // Measured to the car itself, not to the resting place. After one frame the distance must lie
    // between about 33.5 and 67, which rules out both a camera that stands still and one that
    // snaps.
    const float afterOne = glm::length(CameraAt() - car->transform()->position());
    EXPECT_LT(afterOne, start) << "the camera closes in on its target";
    EXPECT_GT(afterOne, 0.5f * start) << "smoothly, not in one jump: from " << start << " to " << afterOne;
    Seconds(3.f);
    // The resting place follows the car's own heading: distance back along its forward axis, then
    // height straight up in world space.
    const Vector3 behind = car->transform()->position() - car->transform()->forward() * camera->distance +
                           Vector3(0.f, camera->height, 0.f);
    EXPECT_LT(glm::length(CameraAt() - behind), 0.1f) << "expected the camera settled behind and above the car";
    const Vector3 toCar =
        glm::normalize(car->transform()->position() + Vector3(0.f, camera->lookHeight, 0.f) - CameraAt());
    // A dot product of 0.999 allows roughly 2.5 degrees between the view direction and the line to
    // the point lookHeight above the car.
    EXPECT_GT(glm::dot(camera->transform()->forward(), toCar), 0.999f) << "it looks at the car";

    camera->SetMode(Mode::hood);
    car->transform()->SetPosition({50.f, 0.f, 20.f});
    // The car has just jumped over 50 units and only one frame runs, so a smoothed follow could
    // not meet this tolerance.
    Frames(1);
    EXPECT_LT(glm::length(CameraAt() - car->transform()->TransformPoint(camera->hoodOffset)), 1e-4f)
        << "the hood view sits on the car at once";

    camera->SetMode(Mode::thirdPerson);
    camera->ClearTarget();
    // No frame runs between the mode change and this reading, so the camera is still at the hood
    // position. If third person went on following, the second below would pull it away, and the
    // exact comparison would show it.
    const Vector3 left = CameraAt();
    car->transform()->SetPosition({-80.f, 0.f, 0.f});
    Seconds(1.f);
    EXPECT_EQ(CameraAt(), left) << "without a target the camera stays where it is";
    EXPECT_EQ(camera->target(), nullptr);

    camera->SetTarget(car->transform());
    // The camera must report null here and not a pointer to the destroyed transform. The fixture's
    // own car pointer is not used after this.
    Destroy(car);
    Frames(2);
    EXPECT_EQ(camera->target(), nullptr) << "a destroyed target reads as cleared";
}

} // namespace
