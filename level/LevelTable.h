#pragma once

#include <optional>

namespace gc {

// One row of the fixed level table: the goal, and the objectives bar of the timed levels.
struct LevelRow {
    enum class Goal { EnemiesDefeated, ObjectivesCompleted };
    Goal goal;
    int goalValue;
    const char* barCaption;  // nullptr: no objectives bar and no countdown
    const char* barCompleted;
    const char* barTotal;
};

class LevelTable {
  public:
    static constexpr int kLevels = 10;
    // Empty for a number outside 1 to 10.
    static std::optional<LevelRow> row(int level);
};

}  // namespace gc
