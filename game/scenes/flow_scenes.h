#pragma once
// The loading scene, through which pages leave for a scene that loads in the background.
namespace game {

void RegisterFlowScenes();

} // namespace game
