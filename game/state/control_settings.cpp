/*
 * Turns the player's control choice into a stored word and back, and copies it into the shared
 * vehicle settings. Name is the single source of the words, so what Choose writes Parse can read.
 */
#include "game/state/control_settings.h"

#include "engine/input/input.h"
#include "engine/store/prefs.h"

#include <string>

namespace game::ControlSettings {

using engine::ControllerType;

std::string_view Name(ControllerType type) {
    switch (type) {
    case ControllerType::keyboard:
        return "keyboard";
    case ControllerType::gamepad:
        return "gamepad";
    case ControllerType::mobile:
        break;
    }
    // Also the answer for a value outside the enum.
    return "mobile";
}

std::string_view Label(ControllerType type) {
    switch (type) {
    case ControllerType::keyboard:
        return "Keyboard";
    case ControllerType::gamepad:
        return "Game pad";
    case ControllerType::mobile:
        break;
    }
    return "Touch";
}

std::optional<ControllerType> Parse(std::string_view name) {
    for (ControllerType t : {ControllerType::mobile, ControllerType::keyboard, ControllerType::gamepad})
        if (Name(t) == name) return t;
    // Matching is exact, including case.
    return std::nullopt;
}

ControllerType Current() {
    // A device default is returned but not stored, so it keeps following the device until Choose
    // is called.
    if (auto stored = Parse(engine::Prefs::GetString(kKey, ""))) return *stored;
    return engine::Input::touchScreenPresent() ? ControllerType::mobile : ControllerType::keyboard;
}

void Apply() { engine::VehicleSettings::Instance().controllerType = Current(); }

void Choose(ControllerType type) {
    // Both are updated, so the choice takes effect now and in later runs.
    engine::Prefs::SetString(kKey, std::string(Name(type)));
    engine::VehicleSettings::Instance().controllerType = type;
}

ControllerType Next(ControllerType type) {
    switch (type) {
    case ControllerType::mobile:
        return ControllerType::keyboard;
    case ControllerType::keyboard:
        return ControllerType::gamepad;
    case ControllerType::gamepad:
        break;
    }
    return ControllerType::mobile;
}

} // namespace game::ControlSettings
