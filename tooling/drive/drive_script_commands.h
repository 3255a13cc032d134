#pragma once
// Script commands for testers of the drive (herodrive --headless --script):
//   play-level LEVEL [VEHICLE]  start career level LEVEL (1-based) with garage slot VEHICLE (0-based)
//   drive GAS STEER SECONDS     hold gas (-1 … 1, below 0 brakes and reverses) and steering (-1 … 1)
//                               on the player's vehicle for SECONDS of game time, as a game pad would
//   teleport-to OBJECTNAME      stand the player's vehicle, at rest, on an active object's pose
namespace game {

// Adds the commands to the script runner (safe to call more than once).
void RegisterDriveScriptCommands();

} // namespace game
