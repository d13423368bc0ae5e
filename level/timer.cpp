/*
 * Runs a level's countdown and reports the loss when it reaches zero. SetTimer loads the start
 * time from the level's row and switches the count on; until then onFrame does nothing. The
 * gameOver and enableTime flags are static, so uiManager can stop the clock without holding a
 * timer.
 */
#include "level/timer.h"

#include <cmath>
#include <cstdio>

#include "level/LevelTable.h"
#include "level/gameMgr.h"
#include "level/uiManager.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void timer::onFirstFrame() {
    // Statics outlive the scene, so a level loaded after a finished one would otherwise start with
    // gameOver still true.
    gameOver = false;
    enableTime = false;
}

void timer::SetTimer() {
    selectedLevel = gameMgr::selectedLevel;
    enableTime = true;
    const auto row = LevelTable::row(selectedLevel);
    if (!row || !row->barCaption)
        return;
    minutes = row->countdown.minutes;
    seconds = row->countdown.seconds;
}

std::string timer::format(float m, float s) {
    char buf[48];
    // std::round comes first because %.0f alone normally rounds a half to even: 2.5 has to give
    // 03, not 02. 59.6 seconds shows as 60.
    std::snprintf(buf, sizeof buf, "%02.0f : %02.0f", std::round(m), std::round(s));
    return buf;
}

void timer::onFrame() {
    if (gameOver || !enableTime)
        return;
    seconds -= Time::frameTime();
    if (seconds < 0) {
        // Borrows a minute: 1 min 0.01 s less a frame of 0.02 s becomes 0 min 60 s. With no minute
        // left to borrow, the else branch puts the clock at exactly zero instead.
        seconds = 60;
        if (minutes > 0) {
            minutes -= 1;
        } else {
            seconds = 0;
            gameOver = true;
            // Written here because the return below skips the usual label update; the clock is
            // left reading 00 : 00.
            setText(timerLabel, format(minutes, seconds));
            if (ui_script)
                ui_script->GameEnd(LevelOutcome::Failed);
            return;
        }
    }
    setText(timerLabel, format(minutes, seconds));
}

void timer::describe(ComponentRegistry& registry) {
    registry.describe<timer>("timer")
        .field("timerLabel", &timer::timerLabel)
        .field("minutes", &timer::minutes)
        .field("seconds", &timer::seconds)
        .field("ui_script", &timer::ui_script)
        .state("selectedLevel", &timer::selectedLevel)
        .operation("SetTimer", &timer::SetTimer);
    registry.describeStatic("timer", "gameOver", &timer::gameOver);
    registry.describeStatic("timer", "enableTime", &timer::enableTime);
}

}  // namespace gc
