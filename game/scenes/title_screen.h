#pragma once
// The title screen the game opens on: the emblem pops in, the name "HERO DRIVE" rises under it
// and a status line breathes at the bottom. The splash shows it, and the start-up page under
// whatever the hub opens first, so nothing blank is ever on screen while the game starts.
#include <string>

namespace engine {
class GameObject;
}

namespace game {

// Builds the title screen on a canvas of its own; returns the canvas.
engine::GameObject* BuildTitleScreen(const std::string& canvasName, const std::string& status);

} // namespace game
