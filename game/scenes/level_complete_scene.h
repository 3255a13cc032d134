#pragma once
// The scene "LevelComplete": the level-complete page on the pages' shared look — title, coin
// counter, the drive's reward with the video button for twice as much, and the ways on.
namespace game {

void RegisterLevelCompleteScene();

} // namespace game
