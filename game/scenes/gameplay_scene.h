#pragma once
// The play scene "GamePlay": the controller, the cameras, the player vehicles and riders, the
// career levels or the free-roam gate area and maps or a race, and the in-level interface,
// set up for the game mode chosen in the menus.
namespace game {

inline constexpr const char* kGamePlayScene = "GamePlay";

// Registers "GamePlay" and the templates it loads.
void RegisterGamePlayScene();

} // namespace game
