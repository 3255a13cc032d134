#pragma once
// Script commands for testers of the adverts and the bonuses (herodrive --headless --script):
//   ads complete|skip|unavailable   what every following advert request reports, until changed
//                                   ("complete" when never set)
//   ads show interstitial|video     shows an advert now, as a page action would (no reward)
//   clock +DURATION                 moves the wall clock the bonuses read (+24h, -1d, +1h30m, +90s)
//   clock set YYYY-MM-DDTHH:MM[:SS] puts the local wall clock at that moment (a trailing Z or
//                                   +HH:MM also fixes the time zone)
// The clock runs on with the script's frames and nothing of it is stored. Every advert prints one
// line: "ad: interstitial", "ad: rewarded -> watched|skipped|unavailable".
namespace game {

// Adds the commands and the advert lines to the script runner (safe to call more than once).
void RegisterRewardsScriptCommands();

} // namespace game
