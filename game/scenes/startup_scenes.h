#pragma once
// The start-up scenes: the splash ("Splash") and the hub's first scene ("Boot").
namespace game {

void RegisterStartupScenes();

} // namespace game
