/*
 * Ends a level once: stops play, pays the coins, records progress and brings up the result panel
 * two seconds later. GameEnd takes 2 for a failed level and 1 for a completed one, and levelEnded_
 * keeps a second result from paying again.
 */
#include "menus/uiManager.h"

#include "level/gameMgr.h"
#include "level/timer.h"
#include "menus/ProgressKeys.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/storage/StoredSettings.h"

namespace gc {

void uiManager::onFirstFrame() {
    adsrc = object().getComponent<AudioSource>();
}

void uiManager::GameEnd(int x) {
    if (levelEnded_)
        return;
    // Only a real result closes the door. Another number still stops the timer and hides the
    // controls, but a later 1 or 2 is paid.
    levelEnded_ = x == 1 || x == 2;

    timer::gameOver = true;
    if (BGSound)
        BGSound->setActive(false);
    for (auto& button : gameplay_buttons)
        if (button)
            button->setActive(false);

    StoredSettings& settings = StoredSettings::current();
    if (x == 2) {
        payCoins(failedCoins);
        if (failed_coins)
            failed_coins->setText(std::to_string(failedCoins));
        if (adsrc)
            adsrc->playOneShot(LevelFailedSound);
        startSequence(failedPanelVisible());
        return;
    }
    if (x == 1) {
        payCoins(completedCoins);
        if (completed_coins)
            completed_coins->setText(std::to_string(completedCoins));
        const int unlocked = settings.getInt(ProgressKeys::levelsUnlocked, 1);
        // Only finishing the newest open level opens the next: with 4 unlocked, completing 4
        // stores 5, while replaying 2 changes nothing. Level 9 is the last to raise the count, to
        // 10.
        if (gameMgr::selectedLevel == unlocked && gameMgr::selectedLevel <= 9)
            settings.setInt(ProgressKeys::levelsUnlocked, saturatingAdd(unlocked, 1));
        if (adsrc)
            adsrc->playOneShot(LevelCompleteSound);
        startSequence(levelCompletedPanelVisible());
    }
}

void uiManager::payCoins(int amount) {
    StoredSettings& settings = StoredSettings::current();
    settings.setInt(ProgressKeys::coins,
                    saturatingAdd(settings.getInt(ProgressKeys::coins, 0), amount));
}

Sequence uiManager::levelCompletedPanelVisible() {
    co_await waitSeconds(2);
    if (levelCompletePanel)
        levelCompletePanel->setActive(true);
}

Sequence uiManager::failedPanelVisible() {
    co_await waitSeconds(2);
    if (LevelfailedPanel)
        LevelfailedPanel->setActive(true);
}

}  // namespace gc
