#pragma once

#include <string>
#include <string_view>

#include "platform/storage/StoredSettings.h"

namespace gc {

// What the two-state keys hold, each number where the key's readers and writers find it.
// "sounds": the menu reads an unset key as Unset, and leaves the music as the scene has it.
enum class MusicSetting { Unset = 0, On = 1, Off = 2 };
// "CombatTutorial"
enum class TutorialState { NotShown = 1, Shown = 2 };
// "HelpShown"
enum class HelpState { NotShown = 0, Shown = 1 };
// "Car2Status" and the like
enum class VehicleStatus { NotOwned = 0, Owned = 1 };
// "UnlockButton": any number but Done means not done.
enum class UnlockAll { NotDone = 1, Done = 2 };

// The stored-settings keys of the player's progress. Every one holds an int.
namespace ProgressKeys {
inline constexpr const char* coins = "coins";
inline constexpr const char* levelsUnlocked = "levelsUnlocked";
inline constexpr const char* playerHealth = "playerHealth";
inline constexpr const char* playerAttack = "playerAttack";
inline constexpr const char* sounds = "sounds";
inline constexpr const char* combatTutorial = "CombatTutorial";
// Whether the keys' help has shown by itself.
inline constexpr const char* helpShown = "HelpShown";
inline constexpr const char* carChosed = "carChosed";
inline constexpr const char* vehiclesUnlocked = "vehiclesUnlocked";
inline constexpr const char* unlockButton = "UnlockButton";
// "Car2Status" for vehicle 2, holding a VehicleStatus.
inline std::string carStatus(int vehicle) {
    return "Car" + std::to_string(vehicle) + "Status";
}

inline constexpr int defaultPlayerHealth = 200;
inline constexpr int defaultPlayerAttack = 10;

// A two-state key read as its named value. A number no writer produces reads as a value none
// of the names has, so a switch over it acts on none, as the readers want.
template <class E>
E get(std::string_view key, E defaultValue) {
    return static_cast<E>(StoredSettings::current().getInt(key, static_cast<int>(defaultValue)));
}

template <class E>
void set(std::string_view key, E value) {
    StoredSettings::current().setInt(key, static_cast<int>(value));
}
}  // namespace ProgressKeys

}  // namespace gc
