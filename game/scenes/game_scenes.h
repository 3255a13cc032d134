#pragma once
// Registers every scene and loadable template of the game with the engine.
namespace game {

void RegisterGameContent();

} // namespace game
