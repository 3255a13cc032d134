/*
 * Lets a test script start a level, hold the controls for a while and move the player's vehicle.
 * Each command checks its arguments first and returns error for bad ones; it returns failed when
 * the game is in no state to carry it out. play-level writes the choice into static game state and
 * loads the scene. The other two look the vehicle up through PlayerVehicle on each call, so no
 * pointer is kept between commands. Of the three, play-level and drive step the engine, while
 * teleport-to moves the vehicle without running a frame.
 */
#include "tooling/drive/drive_script_commands.h"

#include "tooling/script/script_runner.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input.h"
#include "engine/physics/rigidbody.h"
#include "engine/vehicle/vehicle_controller.h"
#include "engine/vehicle/vehicle_settings.h"
#include "game/driving/play/in_game_manager.h"
#include "game/driving/play/player_tag.h"
#include "game/garage/upgrade_manager.h"
#include "game/menus/mode_select_manager.h"
#include "game/state/game_enums_manager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace game {

namespace {

constexpr float kFrame = 1.f / 60.f;

// The whole text has to be a number: "0.5x" stops the parse before the last character and is
// refused. Infinity and NaN, which strtof accepts, are refused too, and out keeps its value on
// failure.
bool ParseNumber(const std::string& text, float& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const float v = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// The limits keep the cast to int in range and also catch overflow, where strtol returns the
// largest or smallest long. "1.5" fails because the parse stops at the point.
bool ParseWhole(const std::string& text, int& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + text.size() || v < -1000000 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

// The vehicle the player drives: the controller's choice, else any controllable one tagged "Player".
engine::VehicleController* PlayerVehicle() {
    // A car that is missing, inactive or without a controller does not end the lookup; it falls
    // through to the search below.
    if (InGameManager* manager = InGameManager::instance->get())
        if (engine::GameObject* car = manager->myPlayerCar.get())
            if (car->activeInHierarchy())
                if (auto* vehicle = car->GetComponent<engine::VehicleController>()) return vehicle;
    for (engine::VehicleController* vehicle : engine::VehicleController::FindAll())
        if (!vehicle->aiDriven && IsPlayer(vehicle->gameObject())) return vehicle;
    return nullptr;
}

std::string Where(const engine::GameObject& object) {
    const engine::Vector3 p = object.transform()->position();
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buffer;
}

using engine::ScriptResult;

ScriptResult PlayLevel(engine::Engine& engine, const std::vector<std::string>& args, std::string& error) {
    // With no second argument the garage slot already selected is used again.
    int level = 0, vehicle = UpgradeManager::carIndex;
    if (args.empty() || args.size() > 2 || !ParseWhole(args[0], level) ||
        (args.size() == 2 && !ParseWhole(args[1], vehicle))) {
        error = "usage: play-level LEVEL [VEHICLE]";
        return ScriptResult::error;
    }
    const int levels = GameEnumsManager::totalLevelsRef;
    // A total of 0 or less switches the upper limit off, so only levels below 1 are refused then.
    if (level < 1 || (levels > 0 && level > levels)) {
        error = "expected a level from 1 to " + std::to_string(levels) + ", found " + args[0];
        return ScriptResult::error;
    }
    // The slot may come from carIndex instead of an argument, so the message prints the number and
    // does not touch args[1].
    if (vehicle < 0) {
        error = "expected a vehicle slot of 0 or more, found " + std::to_string(vehicle);
        return ScriptResult::error;
    }
    // These are written before the load, so whatever the new scene reads of them as it starts is
    // already the new choice.
    ModeSelectManager::modetype = ModeSelectManager::ModeType::Levels;
    GameEnumsManager::currentLevelNumber = level;
    UpgradeManager::carIndex = vehicle;
    engine::SceneManager::LoadScene("GamePlay");
    engine.Step(kFrame); // the load takes effect at the end of the frame
    engine.Step(kFrame); // and the new scene starts in the next
    if (engine::SceneManager::ActiveSceneName() != "GamePlay") {
        error = "expected the scene \"GamePlay\", found \"" + engine::SceneManager::ActiveSceneName() + "\"";
        return ScriptResult::failed;
    }
    return ScriptResult::passed;
}

ScriptResult Drive(engine::Engine& engine, const std::vector<std::string>& args, std::string& error) {
    float gas = 0.f, steer = 0.f, seconds = 0.f;
    if (args.size() != 3 || !ParseNumber(args[0], gas) || !ParseNumber(args[1], steer) ||
        !ParseNumber(args[2], seconds)) {
        error = "usage: drive GAS STEER SECONDS (numbers)";
        return ScriptResult::error;
    }
    if (gas < -1.f || gas > 1.f || steer < -1.f || steer > 1.f || seconds < 0.f) {
        error = "expected GAS and STEER from -1 to 1 and SECONDS of 0 or more, found " + args[0] + " " + args[1] + " " +
                args[2];
        return ScriptResult::error;
    }
    engine::VehicleController* vehicle = PlayerVehicle();
    if (!vehicle) {
        error = "no player vehicle to drive in scene \"" + engine::SceneManager::ActiveSceneName() + "\"";
        return ScriptResult::failed;
    }
    // Drive as a game pad would: the vehicle reads the pad itself, whatever the on-screen controls
    // write, and the pad lets go afterwards.
    auto& settings = engine::VehicleSettings::Instance();
    auto& input = engine.Service<engine::InputState>();
    // Controller type and pad connection outlive this command, so both are remembered here and put
    // back after the last frame.
    const engine::ControllerType previousType = settings.controllerType;
    const bool previousPad = input.gamepadConnected();
    settings.controllerType = engine::ControllerType::gamepad;
    input.SetGamepadConnected(true);
    // One signed value is split over two triggers that take 0 to 1: a GAS of -0.5 gives 0 on the
    // right and 0.5 on the left.
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, gas > 0.f ? gas : 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerLeft, gas < 0.f ? -gas : 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, steer);
    const std::string scene = engine::SceneManager::ActiveSceneName();
    // Rounding keeps a quotient just under a whole number from losing a frame: 0.5 s gives 30
    // frames. A time under half a frame gives none, and the loop is skipped.
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames && !engine.QuitRequested(); ++i) {
        engine.Step(kFrame);
        if (engine::SceneManager::ActiveSceneName() != scene) break; // the drive ended (finish, fail)
    }
    input.SetGamepadAxis(engine::GamepadAxis::TriggerRight, 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::TriggerLeft, 0.f);
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.f);
    input.SetGamepadConnected(previousPad);
    settings.controllerType = previousType;
    // The vehicle is looked up again because a scene change during the loop may have taken the
    // first one with it. With no vehicle left, the report line is left out and the command still
    // passes.
    if (engine::VehicleController* still = PlayerVehicle())
        engine::ScriptPrint("drive: " + std::to_string(static_cast<int>(std::lround(still->speedKmh()))) + " km/h at " +
                            Where(*still->gameObject()));
    return ScriptResult::passed;
}

ScriptResult TeleportTo(engine::Engine&, const std::vector<std::string>& args, std::string& error) {
    if (args.size() != 1) {
        error = "usage: teleport-to OBJECTNAME";
        return ScriptResult::error;
    }
    engine::GameObject* target = engine::GameObject::Find(args[0]);
    if (!target) {
        error = "no active object named \"" + args[0] + "\" (an inactive one is not reached yet)";
        return ScriptResult::failed;
    }
    engine::VehicleController* vehicle = PlayerVehicle();
    if (!vehicle) {
        error = "no player vehicle to move in scene \"" + engine::SceneManager::ActiveSceneName() + "\"";
        return ScriptResult::failed;
    }
    engine::GameObject* car = vehicle->gameObject();
    car->transform()->SetPosition(target->transform()->position());
    car->transform()->SetRotation(target->transform()->rotation());
    // Without this the body would carry its old speed and spin on from the new place.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(engine::Vector3(0.f));
        body->SetAngularVelocity(engine::Vector3(0.f));
    }
    engine::ScriptPrint("teleport-to " + args[0] + ": vehicle at " + Where(*car));
    return ScriptResult::passed;
}

} // namespace

void RegisterDriveScriptCommands() {
    // The handlers return a ScriptResult, which tells a wrong call from a failed one, and are
    // registered through ScriptCommandChecked.
    engine::RegisterScriptCommand("play-level", engine::ScriptCommandChecked(PlayLevel));
    engine::RegisterScriptCommand("drive", engine::ScriptCommandChecked(Drive));
    engine::RegisterScriptCommand("teleport-to", engine::ScriptCommandChecked(TeleportTo));
}

} // namespace game
