/*
 * Steps the game at 60 frames a second while a CourseAutopilot plays the level through the gamepad
 * axes, and turns the outcome into a script result. The command checks its argument, then the
 * level, the vehicle and the finish, and only then takes the pad. Each pass of the loop makes sure
 * the drive can go on, sets the pad from the pilot's answer, steps one frame and reads the scene
 * to choose between success, failure and another frame. Scripts know the command once the
 * registration function has been called.
 */
#include "tooling/drive/autopilot_script_command.h"

#include "tooling/drive/autopilot.h"
#include "tooling/script/script_runner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/level_data.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {

namespace {

constexpr float kFrame = 1.f / 60.f;
constexpr float kDefaultSeconds = 120.f;

std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(seconds));
    return text;
}

std::string Where(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform()->position();
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// The pad the autopilot drives with; handed back as it was when the drive ends.
class PadGrip {
public:
    // The old controller type and pad state are read in the initialiser list, before the body
    // overwrites them. Both settings are changed so that the vehicle listens to the axes written
    // by Set.
    explicit PadGrip(engine::InputState& input)
        : input_(input), previousType_(engine::VehicleSettings::Instance().controllerType),
          previousPad_(input.gamepadConnected()) {
        engine::VehicleSettings::Instance().controllerType = engine::ControllerType::gamepad;
        input_.SetGamepadConnected(true);
    }
    ~PadGrip() {
        // The axes go back to zero first, so no gas or steering is left over. As a destructor this
        // runs on every way out of the drive, failures included.
        Set({});
        input_.SetGamepadConnected(previousPad_);
        engine::VehicleSettings::Instance().controllerType = previousType_;
    }
    PadGrip(const PadGrip&) = delete;
    PadGrip& operator=(const PadGrip&) = delete;
    void Set(const CourseAutopilot::Inputs& in) {
        input_.SetGamepadAxis(engine::GamepadAxis::TriggerRight, in.gas);
        input_.SetGamepadAxis(engine::GamepadAxis::TriggerLeft, in.brake);
        input_.SetGamepadAxis(engine::GamepadAxis::LeftX, in.steer);
    }

private:
    engine::InputState& input_;
    engine::ControllerType previousType_;
    bool previousPad_;
};

engine::ScriptResult Autopilot(engine::Engine& engine, const std::vector<std::string>& args, std::string& error) {
    using engine::ScriptResult;
    float limit = kDefaultSeconds;
    if (args.size() > 1) {
        error = "usage: autopilot [SECONDS]";
        return ScriptResult::error;
    }
    if (args.size() == 1) {
        char* end = nullptr;
        // The number must use up the whole argument: "12x" stops at the x and is refused. So are
        // zero, negative values, infinity and NaN, which would make the loop's limit meaningless.
        limit = std::strtof(args[0].c_str(), &end);
        if (args[0].empty() || end != args[0].c_str() + args[0].size() || !std::isfinite(limit) || limit <= 0.f) {
            error = "expected SECONDS above 0, found " + args[0];
            return ScriptResult::error;
        }
    }
    // Remembered before the first step, since leaving this scene is how the loop notices that the
    // drive has ended.
    const std::string scene = engine::SceneManager::ActiveSceneName();
    InGameManager* manager = InGameManager::instance->get();
    LevelData* level = manager ? manager->myLevelData.get() : nullptr;
    engine::GameObject* car = manager ? manager->myPlayerCar.get() : nullptr;
    auto* vehicle = car && car->activeInHierarchy() ? car->GetComponent<engine::VehicleController>() : nullptr;
    if (!level || !vehicle) {
        error = "no career level with a player vehicle to drive in scene \"" + scene + "\" (start one with play-level)";
        return ScriptResult::failed;
    }
    CourseAutopilot pilot(*level);
    if (!pilot.valid()) {
        error = "the level in scene \"" + scene + "\" has no finish to drive to";
        return ScriptResult::failed;
    }
    const int checkpoints = static_cast<int>(level->checkpoints.size());
    // Held as handles: the drive's objects go with the play scene.
    const engine::Ref<InGameManager> drive(manager);
    const engine::Ref<LevelData> course(level);
    const engine::Ref<engine::VehicleController> driven(vehicle);
    auto progress = [&] {
        std::string text =
            std::to_string(course ? course->checkpointCount : 0) + "/" + std::to_string(checkpoints) + " checkpoints";
        if (driven) text += ", vehicle at " + Where(*driven->gameObject());
        return text;
    };

    PadGrip pad(engine.Service<engine::InputState>());
    float spent = 0.f;
    while (spent < limit && !engine.QuitRequested()) {
        // Time spent is added up from the game's own delta time. At a time scale of 0 it would
        // never reach the limit and the loop would not end. At half speed the same limit takes
        // twice as many frames.
        if (engine::Time::timeScale() <= 0.f) {
            error = "the game is paused: no game time passes for the drive";
            return ScriptResult::failed;
        }
        // The step before may have destroyed any of these, so the handles are tested before the
        // pilot uses them.
        if (!driven || !course || !drive) {
            error = "the player vehicle or its level went away after " + Seconds(spent);
            return ScriptResult::failed;
        }
        pad.Set(pilot.Drive(*driven, course->checkpointCount));
        engine.Step(kFrame);
        spent += engine::Time::deltaTime();
        const std::string now = engine::SceneManager::ActiveSceneName();
        // Tested ahead of the general scene check, which would otherwise report the finish as a
        // failed drive.
        if (now == "LevelComplete") {
            engine::ScriptPrint("autopilot: finish reached, " + Seconds(spent) + " of game time");
            return ScriptResult::passed;
        }
        if (now != scene) {
            error = "the drive ended in \"" + now + "\" after " + Seconds(spent);
            return ScriptResult::failed;
        }
        if (drive && drive->isPreLf) {
            error = "the drive failed after " + Seconds(spent) + " (the extra-chance popup opened) at " + progress();
            return ScriptResult::failed;
        }
    }
    // Leaving the loop has two causes, and a quit is sorted out first so that it is not reported
    // as a finish missed in time.
    if (engine.QuitRequested()) return ScriptResult::passed; // the game quits: the script stops there
    error = "expected the finish within " + Seconds(limit) + " of game time, found " + progress();
    return ScriptResult::failed;
}

} // namespace

void RegisterAutopilotScriptCommand() {
    engine::RegisterScriptCommand("autopilot", engine::ScriptCommandChecked(Autopilot));
}

} // namespace game
