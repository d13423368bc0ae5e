#pragma once

#include <optional>

namespace gc {

// One row of the fixed level table: the goal, and the objectives bar and countdown of the
// timed levels.
struct LevelRow {
    enum class Goal { EnemiesDefeated, ObjectivesCompleted };
    struct Countdown {
        float minutes;
        float seconds;
    };
    Goal goal;
    int goalValue;
    const char* barCaption;  // nullptr: no objectives bar and no countdown
    const char* barCompleted;
    const char* barTotal;
    Countdown countdown;
};

class LevelTable {
  public:
    static constexpr int kLevels = 10;
    // Empty for a number outside 1 to kLevels.
    static std::optional<LevelRow> row(int level);
};

}  // namespace gc
