#pragma once
// The title screen the game opens on: the emblem pops in, the name "HERO DRIVE" grows in under it
// and a status line breathes at the bottom. The splash shows it, and the start-up page carries it
// on (already settled) under whatever the hub opens first, so nothing blank is ever on screen
// while the game starts.
#include <string>

namespace engine {
class GameObject;
struct FirstPicture;
} // namespace engine

namespace game {

// Builds the title screen on a canvas of its own; returns the canvas. The emblem and the name pop
// in over `popInSeconds`; 0 shows them settled from the first frame (a page that follows the
// splash carries the title on without popping it in again).
engine::GameObject* BuildTitleScreen(const std::string& canvasName, const std::string& status, float popInSeconds);
// How long the splash's title pops in (flow.json splash/titlePopIn).
float SplashTitlePopIn();
// The same title (without a status line) as the window shows it before the renderer is ready:
// as the page's first frame draws it, popping in when `popInSeconds` > 0.
engine::FirstPicture TitleFirstPicture(float popInSeconds);

} // namespace game
