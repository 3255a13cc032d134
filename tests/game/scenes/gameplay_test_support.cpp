/*
 * Starts the play scene and drives the player's vehicle through the gamepad input, one engine step
 * at a time. DriveCareerLevel boots a level and hands DriveCourse a callback that records
 * progress; DriveCourse picks the current point of CourseLine and a speed limit for the bend after
 * it; DriveTowards turns both into stick and trigger values. The play-scene controller and the
 * vehicle are looked up anew on each use, because a scene change ends their life. The scene must
 * therefore be started before the other helpers are called.
 */
#include "tests/game/scenes/gameplay_test_support.h"

#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/layout/base_trigger.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/state/game_enums_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gameplay_test {

// Mode, level and vehicle are static values of the game, so they are set before the boot that
// loads the scene, and they stay set for whatever runs next in the process. The single step lets
// the scene run one frame before the caller looks at it.
void StartGamePlay(engine::Engine& engine, int mode, int level, int vehicle) {
    game::RegisterGameContent();
    game::ModeSelectManager::modetype = static_cast<game::ModeSelectManager::ModeType>(mode);
    game::GameEnumsManager::currentLevelNumber = level;
    game::UpgradeManager::carIndex = vehicle;
    engine.Boot("GamePlay");
    engine.Step(1.f / 60.f);
}

// Throws instead of using a fatal test assertion, which cannot be used in a function that returns
// a value.
game::InGameManager& Manager() {
    game::InGameManager* manager = game::InGameManager::instance->get();
    if (!manager) throw std::runtime_error("expected a play-scene controller, found none");
    return *manager;
}

// The reference is good only while the play scene lives, so fetch it again after stepping the
// engine.
engine::VehicleController& PlayerVehicle() {
    engine::GameObject* car = Manager().myPlayerCar.get();
    auto* vehicle = car ? car->GetComponent<engine::VehicleController>() : nullptr;
    if (!vehicle) throw std::runtime_error("expected the player's vehicle, found none");
    return *vehicle;
}

float DriveTowards(engine::Engine& engine, const std::function<engine::Vector3()>& target,
                   const std::function<bool()>& done, float seconds, float topShare,
                   const std::function<float()>& speedCap) {
    auto& input = engine.Service<engine::InputState>();
    engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
    input.SetGamepadConnected(true);
    const std::string scene = engine::SceneManager::ActiveSceneName();
    constexpr float dt = 1.f / 60.f;
    float spent = 0.f;
    // The scene name is compared before done() is called: the callbacks used here reach for the
    // vehicle and the controller, which throw once the play scene has gone.
    while (spent < seconds && engine::SceneManager::ActiveSceneName() == scene && !done()) {
        engine::VehicleController& car = PlayerVehicle();
        const engine::Vector3 local = car.transform()->InverseTransformPoint(target());
        // In the vehicle's own frame z points ahead and x to the side, so the angle is 0 for a
        // target straight ahead and takes the sign of the side it lies on.
        const float angle = std::atan2(local.x, local.z);
        // Full lock is reached at 0.5 radians, about 29 degrees; a target 0.25 radians off gives
        // half lock.
        const float steer = engine::Mathf::Clamp(angle / 0.5f, -1.f, 1.f);
        // Steering lowers the wanted speed, down to half at full lock: a top speed of 60 with a
        // share of 1 becomes 45 at half lock and 30 at full lock.
        float wanted = car.topSpeed * topShare * (1.f - 0.5f * std::abs(steer));
        if (speedCap) wanted = std::min(wanted, speedCap());
        input.SetGamepadAxis(engine::GamepadAxis::LeftX, steer);
        input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, car.speed() < wanted ? 1.f : 0.f);
        // The gap of 3 keeps gas and brake from alternating. With 20 wanted, the gas is on below
        // 20, the vehicle coasts up to 23 and brakes above that.
        input.SetGamepadAxis(engine::GamepadAxis::TriggerLeft, car.speed() > wanted + 3.f ? 0.6f : 0.f);
        engine.Step(dt);
        spent += dt;
    }
    // Without this the last stick and trigger values would still be held during the steps a caller
    // runs afterwards.
    ReleasePad(engine);
    return spent;
}

// Returns an empty line when no level object is present. Only direct children of the level are
// looked at, and they are picked by name, so renaming a ramp or checkpoint drops it from the line.
std::vector<engine::Vector3> CourseLine() {
    std::vector<engine::Vector3> line;
    game::InGameManager& m = Manager();
    engine::GameObject* level = m.currentLevelObj.get();
    if (!level) return line;
    for (engine::Transform* child : level->transform()->children()) {
        engine::GameObject* piece = child->gameObject();
        const std::string& name = piece->name;
        const engine::Vector3 at = child->position();
        if (name.rfind("Ramp", 0) == 0) {
            const engine::Vector3 f = child->forward();
            // Offsets follow the ramp's own heading, which lines the vehicle up before it climbs.
            // A ramp at z 100 facing +z gives points at z 83, 95 and 105.
            line.push_back(at - f * 17.f);
            line.push_back(at - f * 5.f);
            line.push_back(at + f * 5.f);
        } else if (name.rfind("Checkpoint", 0) == 0 || name == "Finish") {
            line.push_back(at);
        }
    }
    std::sort(line.begin(), line.end(), [](const engine::Vector3& a, const engine::Vector3& b) { return a.z < b.z; });
    return line;
}

void DriveCourse(engine::Engine& engine, const std::function<bool()>& everyFrame, float seconds) {
    const std::vector<engine::Vector3> line = CourseLine();
    // Shared by the three callbacks below. DriveTowards calls the done callback first in each
    // frame, so the target and the cap already see the advanced index.
    std::size_t next = 0;
    // Slow down before a bend: the sharper the turn at the next point, the slower the approach.
    auto cap = [&]() -> float {
        // The last point has no bend after it; 1000 leaves the limit to the vehicle's own top
        // speed.
        if (next + 1 >= line.size()) return 1000.f;
        const engine::Vector3 car = PlayerVehicle().transform()->position();
        const engine::Vector3 in = line[next] - car, out = line[next + 1] - line[next];
        const float inLength = std::hypot(in.x, in.z), outLength = std::hypot(out.x, out.z);
        // A leg of almost no length has no direction, and its length is a divisor below.
        if (inLength < 1e-3f || outLength < 1e-3f) return 1000.f;
        const float cosTurn = (in.x * out.x + in.z * out.z) / (inLength * outLength);
        // Rounding can push the cosine just past 1, where acos gives no number, hence the clamp.
        // The factor turns radians into degrees.
        const float turn = std::acos(std::clamp(cosTurn, -1.f, 1.f)) * 57.3f;
        // A straight line allows 24 at the point, a 25 degree turn 17, and 50 degrees or more 10.
        // Distance adds to that: 40 units before a 50 degree turn the cap is 10 + 18 = 28.
        const float corner = 24.f - 14.f * std::clamp(turn / 50.f, 0.f, 1.f);
        return corner + 0.45f * inLength;
    };
    DriveTowards(
        engine, [&] { return line.empty() ? engine::Vector3(0.f) : line[std::min(next, line.size() - 1)]; },
        [&] {
            const float z = PlayerVehicle().transform()->position().z;
            // A point is dropped from 5 units before it, and several can go in one frame. The
            // index stops at the last point, which stays the target until the drive ends.
            while (next + 1 < line.size() && z > line[next].z - 5.f)
                ++next;
            return everyFrame();
        },
        seconds, 1.f, cap);
}

void ReleasePad(engine::Engine& engine) {
    auto& input = engine.Service<engine::InputState>();
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerLeft, 0.f);
}

namespace {

// Names the fail zone nearest `at` (a pool "Water2", or a ramp's "Ramp3/Drop" or "Ramp3/OffRampLeft")
// and where the vehicle stood in that zone's own frame.
std::string FailPlace(const engine::Vector3& at) {
    engine::GameObject* level = Manager().currentLevelObj.get();
    if (!level) return "no level";
    std::string best = "no fail zone";
    float bestDistance = 1e9f;
    for (game::BaseTrigger* trigger : level->GetComponentsInChildren<game::BaseTrigger>(true)) {
        if (trigger->themetype != game::BaseTrigger::ThemeType::levelFail) continue;
        engine::Transform* zone = trigger->transform();
        const engine::Vector3 local = zone->InverseTransformPoint(at);
        // Height is left out, so a vehicle that has fallen far below a zone still counts as close
        // to it.
        const float distance = std::hypot(local.x, local.z);
        if (distance >= bestDistance) continue;
        bestDistance = distance;
        std::string name = zone->gameObject()->name;
        // A zone placed directly under the level keeps its plain name; a deeper one gets its
        // parent's name in front, since the same zone name can occur under several ramps.
        if (engine::Transform* parent = zone->parent(); parent && parent->gameObject() != level)
            name = parent->gameObject()->name + "/" + name;
        char text[128];
        std::snprintf(text, sizeof text, "%s (%.1f,%.1f,%.1f)", name.c_str(), local.x, local.y, local.z);
        best = text;
    }
    return best;
}

} // namespace

CourseOutcome DriveCareerLevel(engine::Engine& engine, int level, int vehicle) {
    StartGamePlay(engine, /*Levels*/ 1, level, vehicle);
    CourseOutcome out;
    game::LevelData* data = Manager().myLevelData.get();
    if (!data) return out;
    out.checkpoints = static_cast<int>(data->checkpoints.size());
    // Five seconds beyond the level's time, so that the game's own timer runs out before the
    // driver gives up.
    const float limit = data->levelTime + 5.f;
    bool failed = false;
    DriveCourse(
        engine,
        [&] {
            game::InGameManager& m = Manager();
            // Copied every frame because the controller and the vehicle are gone once another
            // scene loads; the last frame's values remain in `out`.
            out.timeLeft = m.totalTime;
            out.passed = m.myLevelData ? m.myLevelData->checkpointCount : 0;
            out.at = PlayerVehicle().transform()->position();
            failed = m.isPreLf || m.preLfCount > 0;
            return failed;
        },
        limit);
    // The finish and the fail pages load a moment after the trigger.
    if (!failed) engine.RunFor(2.5f, 1.f / 60.f);
    const std::string scene = engine::SceneManager::ActiveSceneName();
    if (scene == "LevelComplete") {
        out.end = CourseOutcome::End::finished;
    } else if (failed || scene == "LevelFail") {
        // A fail with no time left counts as timed out, any other as failed.
        out.end = out.timeLeft <= 0.f ? CourseOutcome::End::timedOut : CourseOutcome::End::failed;
        // FailPlace needs the level still loaded. That holds when the drive itself saw the fail,
        // as no further step has run; if only the LevelFail page was seen, `where` stays empty.
        if (scene == "GamePlay" || failed) out.where = FailPlace(out.at);
    } else {
        out.end = CourseOutcome::End::unfinished;
    }
    return out;
}

// With 12.34 seconds left the text is "+12.3"; after 2 of 4 checkpoints it is "F 2/4", "T/O 2/4"
// or "? 2/4". The place of a fail is not included, so print `where` separately.
std::string Describe(const CourseOutcome& outcome) {
    char text[64];
    switch (outcome.end) {
    case CourseOutcome::End::finished:
        std::snprintf(text, sizeof text, "+%.1f", outcome.timeLeft);
        break;
    case CourseOutcome::End::failed:
        std::snprintf(text, sizeof text, "F %d/%d", outcome.passed, outcome.checkpoints);
        break;
    case CourseOutcome::End::timedOut:
        std::snprintf(text, sizeof text, "T/O %d/%d", outcome.passed, outcome.checkpoints);
        break;
    case CourseOutcome::End::unfinished:
        std::snprintf(text, sizeof text, "? %d/%d", outcome.passed, outcome.checkpoints);
        break;
    }
    return text;
}

} // namespace gameplay_test
