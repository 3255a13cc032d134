#pragma once
// "ModeSelection": the four ways to play.
namespace game {

void RegisterModeSelectionScene();

} // namespace game
