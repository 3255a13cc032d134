#pragma once
// The physics layers the city traffic is laid out with. The player's vehicle and the AI car
// bodies collide; the AI wheels never stand on the player's vehicle; a car drives only while a
// road surface is under its front.
namespace game::traffic {

inline constexpr int kPlayerLayer = 8;        // the player's vehicle
inline constexpr int kTrafficBodyLayer = 13;  // AI car bodies
inline constexpr int kTrafficWheelLayer = 14; // AI wheel colliders (set by the car itself)
inline constexpr int kRoadLayer = 15;         // road surfaces

} // namespace game::traffic
