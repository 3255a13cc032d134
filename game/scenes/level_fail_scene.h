#pragma once
// The scene "LevelFail": the level-fail page on the pages' shared look — title, coin counter, a
// word of encouragement and the ways back.
namespace game {

void RegisterLevelFailScene();

} // namespace game
