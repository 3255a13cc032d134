#pragma once
// The play scene's drive cues: the checkpoint flash, the "FINISH" banner and their sounds, on a
// canvas of their own above the driving panel.
namespace game::play {

void BuildDriveCues();

} // namespace game::play
