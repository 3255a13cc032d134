#pragma once
// Script command for testers (herodrive --headless --script); the app registers it for scripts:
//   autopilot [SECONDS]   drives the player's vehicle over the rest of the current level to its
//                         finish on its own pad inputs (CourseAutopilot) and returns once the
//                         level-complete page is up; fails when the drive fails or the finish is
//                         not reached within SECONDS of game time (default 120)
namespace game {

// Adds the command to the script runner (safe to call more than once).
void RegisterAutopilotScriptCommand();

} // namespace game
