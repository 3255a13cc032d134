/*
 * Reads and writes progress in the store, with a fallback for each key, and keeps the current
 * selections in memory beside it. Setters store what they are given, so range checks belong to the
 * callers.
 */
#include "game/state/game_enums_manager.h"

#include "engine/store/prefs.h"

#include <climits>

namespace game {

using engine::Prefs;

// These start from the values given here and are not written to the store by this code.
engine::AppStatic<int> GameEnumsManager::currentLevelNumber(1);
engine::AppStatic<std::string> GameEnumsManager::_SceneToLoad(std::string("MenuScene"));
engine::AppStatic<std::string> GameEnumsManager::CharacterUnlockedRef(std::string("111111"));
engine::AppStatic<int> GameEnumsManager::totalLevelsRef(15);

int GameEnumsManager::TotalCoins() { return Prefs::GetInt(Keys::coins, 0); }
void GameEnumsManager::SetTotalCoins(int coins) { Prefs::SetInt(Keys::coins, coins); }

void GameEnumsManager::AddCoins(int amount) {
    // The sum is made in 64 bits so it can be compared before narrowing: 2147483600 + 100 is
    // stored as 2147483647.
    const long long sum = static_cast<long long>(TotalCoins()) + amount;
    SetTotalCoins(static_cast<int>(sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : sum)));
}

std::string GameEnumsManager::VehiclesUnlocked() { return Prefs::GetString(Keys::vehicle, Defaults::vehicles); }
void GameEnumsManager::SetVehiclesUnlocked(const std::string& unlocks) { Prefs::SetString(Keys::vehicle, unlocks); }
std::string GameEnumsManager::CharactersUnlocked() { return Prefs::GetString(Keys::character, Defaults::characters); }
void GameEnumsManager::SetCharactersUnlocked(const std::string& unlocks) { Prefs::SetString(Keys::character, unlocks); }
int GameEnumsManager::LevelsUnlocked() { return Prefs::GetInt(Keys::levels, 1); }
void GameEnumsManager::SetLevelsUnlocked(int levels) { Prefs::SetInt(Keys::levels, levels); }
int GameEnumsManager::controlType() { return Prefs::GetInt(Keys::mobilecontrols, 1); }
void GameEnumsManager::SetcontrolType(int type) { Prefs::SetInt(Keys::mobilecontrols, type); }

void RaiseOpenLevels(int completedLevel) {
    // Opens one level at most. With 3 open, completing 3 or 7 stores 4, while replaying 2 changes
    // nothing.
    const int open = GameEnumsManager::LevelsUnlocked();
    if (completedLevel >= open && completedLevel <= GameEnumsManager::totalLevelsRef.get())
        GameEnumsManager::SetLevelsUnlocked(open + 1);
}

} // namespace game
