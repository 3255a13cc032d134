#pragma once
// GameEnumsManager: the shared progress keys (coins, open vehicles, characters and levels) and
// the selections that carry the player's choices from scene to scene. Reads and writes go
// straight to the store; nothing is cached.
#include "engine/core/app_static.h"

#include <string>

namespace game {

class GameEnumsManager {
public:
    static int TotalCoins();
    static void SetTotalCoins(int coins);
    // Adds to the coin total, saturating at the 32-bit limits instead of wrapping.
    static void AddCoins(int amount);
    static std::string VehiclesUnlocked();
    static void SetVehiclesUnlocked(const std::string& unlocks);
    static std::string CharactersUnlocked();
    static void SetCharactersUnlocked(const std::string& unlocks);
    static int LevelsUnlocked();
    static void SetLevelsUnlocked(int levels);
    static int controlType();
    static void SetcontrolType(int type);

    // Number (1-based) of the career level chosen for the next drive.
    static engine::AppStatic<int> currentLevelNumber;
    // The scene the loading page opens next.
    static engine::AppStatic<std::string> _SceneToLoad;
    // The all-open character string the character page writes when it starts.
    static engine::AppStatic<std::string> CharacterUnlockedRef;
    // Number of career levels.
    static engine::AppStatic<int> totalLevelsRef;
};

// After career level `completedLevel` is completed: when it is the highest open level (or past
// it) and within the career, one more level opens.
void RaiseOpenLevels(int completedLevel);

namespace Keys {
inline constexpr const char* coins = "coins";
inline constexpr const char* vehicle = "vehicle";
inline constexpr const char* character = "character";
inline constexpr const char* levels = "levels";
inline constexpr const char* mobilecontrols = "mobilecontrols";
inline constexpr const char* playername = "playername";
inline constexpr const char* showplayernamepopup = "showplayernamepopup";
inline constexpr const char* ingamesessions = "ingamesessions";
} // namespace Keys

namespace Defaults {
inline constexpr const char* vehicles = "10000000000000000000";
inline constexpr const char* characters = "100000";
} // namespace Defaults

} // namespace game
