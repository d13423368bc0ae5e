/*
 * Turns a row of the level table into two short texts for a level button: the goal, and the
 * countdown if there is one. onFirstFrame writes them once. The two text functions are static and
 * depend on the row alone, so they can be used without a component.
 */
#include "menus/LevelGoalCaption.h"

#include <string_view>

#include "level/timer.h"
#include "platform/scene/ComponentRegistry.h"
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
std::string counted(int n, const char* one, const char* many) {
    // Only exactly 1 takes the singular: 1 gives "1 enemy", 0 gives "0 enemies".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}
}  // namespace

std::string LevelGoalCaption::goalText(const LevelRow& row) {
    // Decided before the bar caption is looked at, so the caption has no effect on a level won by
    // defeating enemies.
    if (row.goal == LevelRow::Goal::EnemiesDefeated)
        return "Defeat " + counted(row.goalValue, "enemy", "enemies");
    // The objectives bar's caption tells a visit from a checkpoint run.
    if (row.barCaption && std::string_view(row.barCaption) == "Visit")
        return row.goalValue == 1 ? "Visit the place"
                                  : "Visit " + counted(row.goalValue, "place", "places");
    // Also reached when barCaption is null; the test above checks for that first, because a
    // string_view can't be built from a null pointer.
    return counted(row.goalValue, "checkpoint", "checkpoints");
}

std::string LevelGoalCaption::countdownText(const LevelRow& row) {
    // The same test as in timer::SetTimer, which loads no countdown from a row without a bar
    // caption.
    if (!row.barCaption)
        return {};
    // As the level's own clock will show it at the start.
    return "in " + timer::format(row.countdown.minutes, row.countdown.seconds);
}

void LevelGoalCaption::onFirstFrame() {
    // A level number without a row blanks both labels instead of leaving the text the scene gave
    // them.
    const std::optional<LevelRow> row = LevelTable::row(level);
    setText(goal, row ? goalText(*row) : std::string());
    setText(countdown, row ? countdownText(*row) : std::string());
}

void LevelGoalCaption::describe(ComponentRegistry& registry) {
    registry.describe<LevelGoalCaption>("LevelGoalCaption")
        .field("level", &LevelGoalCaption::level)
        .field("goal", &LevelGoalCaption::goal)
        .field("countdown", &LevelGoalCaption::countdown);
}

}  // namespace gc
