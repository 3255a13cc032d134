#pragma once
// The loading scene and the placeholder pages of scenes whose pages come later.
namespace game {

void RegisterFlowScenes();

} // namespace game
