#include "level/timer.h"

#include <cmath>
#include <cstdio>

#include "level/gameMgr.h"
#include "menus/uiManager.h"
#include "platform/core/Time.h"

namespace gc {

namespace {
struct Countdown {
    int level;
    float minutes;
    float seconds;
};
constexpr Countdown kCountdowns[] = {{2, 1, 50}, {4, 2, 30}, {5, 3, 50}, {7, 3, 50}};
}  // namespace

void timer::onFirstFrame() {
    gameOver = false;
    enableTime = false;
}

void timer::SetTimer() {
    selectedLevel = gameMgr::selectedLevel;
    enableTime = true;
    for (const auto& c : kCountdowns) {
        if (c.level != selectedLevel)
            continue;
        minutes = c.minutes;
        seconds = c.seconds;
    }
}

std::string timer::format(float m, float s) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02.0f : %02.0f", std::round(m), std::round(s));
    return buf;
}

void timer::onFrame() {
    if (gameOver || !enableTime)
        return;
    seconds -= Time::frameTime();
    if (seconds < 0) {
        seconds = 60;
        if (minutes > 0) {
            minutes -= 1;
        } else {
            seconds = 0;
            gameOver = true;
            if (timerLabel)
                timerLabel->setText(format(minutes, seconds));
            if (ui_script)
                ui_script->GameEnd(2);
            return;
        }
    }
    if (timerLabel)
        timerLabel->setText(format(minutes, seconds));
}

}  // namespace gc
