#pragma once
// Builds the reminders object of the first scene: VarnNotifications with its texts and icons
// from assets/reminders.json, alive for the whole run.
namespace engine {
class GameObject;
}

namespace game {

engine::GameObject* BuildVarnNotifications();

} // namespace game
