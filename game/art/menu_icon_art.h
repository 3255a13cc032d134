#pragma once
// Icons of the menu pages beyond the shared set of sprite_art.h: a trophy, a podium, a globe,
// a grid of tiles, a finish flag and two riders. White shapes, tinted by the image colour,
// registered in the engine's sprite library under the names below.
namespace game::art {

namespace MenuIconNames {
inline constexpr const char* kTrophy = "icon/trophy";
inline constexpr const char* kPodium = "icon/podium";
inline constexpr const char* kGlobe = "icon/globe";
inline constexpr const char* kTiles = "icon/tiles";
inline constexpr const char* kFlag = "icon/flag";
inline constexpr const char* kRiders = "icon/riders";
} // namespace MenuIconNames

// Draws and registers the icons above once per process; later calls do nothing.
void RegisterMenuIcons();

} // namespace game::art
