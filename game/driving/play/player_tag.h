#pragma once
// The test every trigger and scoring prop makes: is the object that came in the player's vehicle
// (tagged "Player")? A collider on a child of the vehicle counts through its rigid body.
namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace game {

inline constexpr const char* kPlayerTag = "Player";

bool IsPlayer(const engine::GameObject* object);
bool IsPlayer(const engine::Collider& collider);

} // namespace game
