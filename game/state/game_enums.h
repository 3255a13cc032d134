#pragma once
// GameEnums: the second facade over the shared progress keys (used by the vehicle page and the
// reminders). Its coins, vehicles and levels are the very values GameEnumsManager reads.
#include <string>

namespace game {

class GameEnums {
public:
    static int TotalCoins();
    static void SetTotalCoins(int coins);
    static std::string VehiclesUnlocked();
    static void SetVehiclesUnlocked(const std::string& unlocks);
    static int LevelsUnlocked();
    static void SetLevelsUnlocked(int levels);
    static std::string PlayerName();
    static void SetPlayerName(const std::string& name);
    static int ShowPlayerNAmePopup();
    static void SetShowPlayerNAmePopup(int shown);
};

} // namespace game
