#pragma once
// Objects that several scenes carry: the sound manager with its three sources.
namespace engine {
class GameObject;
}

namespace game {

// A sound manager object; only the first one of the run stays (later copies remove themselves).
engine::GameObject* BuildSoundManager();

} // namespace game
