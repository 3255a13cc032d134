#pragma once
// "LevelSelection": the career levels on a scrolling list, locked ones under their locks.
namespace game {

void RegisterLevelSelectionScene();

} // namespace game
