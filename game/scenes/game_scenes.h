#pragma once
// Registers every scene and loadable template of the game with the engine.
namespace game {

// The scene the app boots: the splash, which leads to the hub's first scene.
inline constexpr const char* kFirstScene = "Splash";

void RegisterGameContent();

} // namespace game
