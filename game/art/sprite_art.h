#pragma once
// The interface's generated sprites, registered in the engine's sprite library under the names
// below so that interface images can name them: rounded buttons and panels, icons, the coin.
#include "engine/graphics/sprite.h"

namespace game::art {

namespace SpriteNames {
inline constexpr const char* kButton = "ui/button"; // rounded, white (tinted by the image colour)
inline constexpr const char* kButtonRound = "ui/button_round";
inline constexpr const char* kPanel = "ui/panel"; // rounded, white, soft edge
inline constexpr const char* kCoin = "ui/coin";
inline constexpr const char* kIconPlay = "icon/play";
inline constexpr const char* kIconPause = "icon/pause";
inline constexpr const char* kIconBack = "icon/back";
inline constexpr const char* kIconSettings = "icon/settings";
inline constexpr const char* kIconSound = "icon/sound";
inline constexpr const char* kIconMute = "icon/mute";
inline constexpr const char* kIconStar = "icon/star";
inline constexpr const char* kIconLock = "icon/lock";
inline constexpr const char* kIconCar = "icon/car";
inline constexpr const char* kIconGift = "icon/gift";
inline constexpr const char* kIconCamera = "icon/camera";
inline constexpr const char* kArrowLeft = "icon/arrow_left";
inline constexpr const char* kArrowRight = "icon/arrow_right";
inline constexpr const char* kArrowUp = "icon/arrow_up";
inline constexpr const char* kArrowDown = "icon/arrow_down";
inline constexpr const char* kSteeringWheel = "ui/steering_wheel";
} // namespace SpriteNames

// Starts drawing the sprites on a worker thread, so that start-up work can go on meanwhile.
void PrepareArtSprites();
// Registers every sprite above (once per process; later calls do nothing), waiting for a
// preparation under way. The interface's generic "button" and "panel" get the rounded shapes.
void RegisterArtSprites();
// The sprite of one of the names above (registers them first); nullptr for another name.
engine::SpritePtr ArtSprite(const char* name);

} // namespace game::art
