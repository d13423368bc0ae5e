/*
 * Keeps each level's goal and bar texts in a constant table and hands out one row by level number,
 * as a copy.
 */
#include "level/LevelTable.h"

namespace gc {

namespace {
using G = LevelRow::Goal;
// Row 0 is level 1. barTotal repeats goalValue as text, so the two have to change together: level
// 5 ends at 15 and shows "15".
constexpr LevelRow kRows[LevelTable::kLevels] = {
    {G::EnemiesDefeated, 1, nullptr, nullptr, nullptr, {}},
    {G::ObjectivesCompleted, 10, "Checkpoints", "0", "10", {1, 50}},
    {G::EnemiesDefeated, 2, nullptr, nullptr, nullptr, {}},
    {G::ObjectivesCompleted, 1, "Visit", "0", "1", {2, 30}},
    {G::ObjectivesCompleted, 15, "Checkpoints", "0", "15", {3, 50}},
    {G::EnemiesDefeated, 4, nullptr, nullptr, nullptr, {}},
    {G::ObjectivesCompleted, 23, "Checkpoints", "0", "23", {3, 50}},
    {G::EnemiesDefeated, 6, nullptr, nullptr, nullptr, {}},
    {G::EnemiesDefeated, 4, nullptr, nullptr, nullptr, {}},
    {G::EnemiesDefeated, 10, nullptr, nullptr, nullptr, {}},
};
}  // namespace

std::optional<LevelRow> LevelTable::row(int level) {
    if (level < 1 || level > kLevels)
        return std::nullopt;
    return kRows[level - 1];
}

}  // namespace gc
