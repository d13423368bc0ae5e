#pragma once

#include <string>

namespace gc {

// The stored-settings keys of the player's progress. Every one holds an int.
namespace ProgressKeys {
inline constexpr const char* coins = "coins";
inline constexpr const char* levelsUnlocked = "levelsUnlocked";
inline constexpr const char* playerHealth = "playerHealth";
inline constexpr const char* playerAttack = "playerAttack";
inline constexpr const char* sounds = "sounds";
inline constexpr const char* combatTutorial = "CombatTutorial";
// 1 once the keys' help has shown by itself.
inline constexpr const char* helpShown = "HelpShown";
inline constexpr const char* carChosed = "carChosed";
inline constexpr const char* vehiclesUnlocked = "vehiclesUnlocked";
inline constexpr const char* unlockButton = "UnlockButton";
// "Car2Status" for vehicle 2: 1 owned, 0 not.
inline std::string carStatus(int vehicle) {
    return "Car" + std::to_string(vehicle) + "Status";
}

inline constexpr int defaultPlayerHealth = 200;
inline constexpr int defaultPlayerAttack = 10;
}  // namespace ProgressKeys

}  // namespace gc
