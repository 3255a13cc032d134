/*
 * Forwards coins, vehicles and levels to GameEnumsManager, and reads and writes the player name
 * and popup value in the store directly. It holds no state, so a change made through either class
 * is seen by both.
 */
#include "game/state/game_enums.h"

#include "engine/store/prefs.h"
#include "game/state/game_enums_manager.h"

namespace game {

using engine::Prefs;

// The shared keys go through GameEnumsManager so both facades stay one source of truth.
int GameEnums::TotalCoins() { return GameEnumsManager::TotalCoins(); }
void GameEnums::SetTotalCoins(int coins) { GameEnumsManager::SetTotalCoins(coins); }
std::string GameEnums::VehiclesUnlocked() { return GameEnumsManager::VehiclesUnlocked(); }
void GameEnums::SetVehiclesUnlocked(const std::string& unlocks) { GameEnumsManager::SetVehiclesUnlocked(unlocks); }
int GameEnums::LevelsUnlocked() { return GameEnumsManager::LevelsUnlocked(); }
void GameEnums::SetLevelsUnlocked(int levels) { GameEnumsManager::SetLevelsUnlocked(levels); }
// The fallback is only returned, not stored, until a name is set.
std::string GameEnums::PlayerName() { return Prefs::GetString(Keys::playername, "YOU"); }
void GameEnums::SetPlayerName(const std::string& name) { Prefs::SetString(Keys::playername, name); }
// Reads 0 until a value has been set.
int GameEnums::ShowPlayerNAmePopup() { return Prefs::GetInt(Keys::showplayernamepopup, 0); }
void GameEnums::SetShowPlayerNAmePopup(int shown) { Prefs::SetInt(Keys::showplayernamepopup, shown); }

} // namespace game
