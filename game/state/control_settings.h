#pragma once
// ControlSettings: how the player drives — on-screen controls (mobile), keys or a game pad — kept
// in the store so the choice holds across runs. Until the player chooses, a device with a touch
// screen drives with the on-screen controls and a desktop with keys (and any pad plugged in).
#include "engine/vehicle/vehicle_settings.h"

#include <optional>
#include <string_view>

namespace game::ControlSettings {

// The stored key; its value is "mobile", "keyboard" or "gamepad".
inline constexpr const char* kKey = "controllertype";

// The stored choice, or the device's default when none (or an unknown word) is stored.
engine::ControllerType Current();
// Puts the current choice into the vehicle package's settings (play scenes call it as they open).
void Apply();
// Stores the player's choice and applies it.
void Choose(engine::ControllerType type);
// The next choice in the order mobile, keyboard, gamepad (wrapping).
engine::ControllerType Next(engine::ControllerType type);
// "mobile", "keyboard", "gamepad".
std::string_view Name(engine::ControllerType type);
std::optional<engine::ControllerType> Parse(std::string_view name);
// What a player reads on a button: "Touch", "Keyboard", "Game pad".
std::string_view Label(engine::ControllerType type);

} // namespace game::ControlSettings
