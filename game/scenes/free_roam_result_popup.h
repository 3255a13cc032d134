#pragma once
// The free-roam result popup of the play scene (`PreLC`): a dimmed screen holding the
// congratulation popup (the target, "collect") and the lose popup (a prize of 0, "okay"); the
// play-scene controller shows it when the free-roam time is up.
namespace engine {
class GameObject;
}
namespace game {
class InGameManager;
}

namespace game::play {

// Builds the popup, inactive, under `hud` and hands it to the controller as `prelevelComplete`.
void BuildFreeRoamResultPopup(InGameManager& manager, engine::GameObject* hud);

} // namespace game::play
