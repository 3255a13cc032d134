#pragma once
// Script commands for testers of the pages (herodrive --headless --script):
//   open-scene NAME   loads the scene NAME directly, as --scene does for a windowed run, and runs
//                     its first frame; the way into a page whose way in is not under test
namespace game {

// Adds the commands to the script runner (safe to call more than once).
void RegisterSceneScriptCommands();

} // namespace game
