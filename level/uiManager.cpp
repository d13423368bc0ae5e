#include "level/uiManager.h"

#include "ads/AdManager.h"
#include "level/LevelTable.h"
#include "level/ProgressKeys.h"
#include "level/gameMgr.h"
#include "level/timer.h"
#include "platform/core/Engine.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/core/Time.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
void requestInterstitial() {
    if (AdManager::o)
        AdManager::o->ShowInterstitial();
}
}  // namespace

void uiManager::onFirstFrame() {
    requestInterstitial();
    adsrc = object().getComponent<AudioSource>();
    backgroundSound();
}

void uiManager::backgroundSound() {
    const MusicSetting sounds = ProgressKeys::get(ProgressKeys::sounds, MusicSetting::On);
    AudioSource* music = audioSourceOn(BGSound);
    if (!music)
        return;
    switch (sounds) {
        case MusicSetting::On:
            music->setVolume(1);
            break;
        case MusicSetting::Off:
            music->setVolume(0);
            break;
        case MusicSetting::Unset:
            break;
    }
}

void uiManager::startGame() {
    if (gameMgr::gm)
        gameMgr::gm->enableLevelObjects();
    setActive(objectivesDialog, false);
}

void uiManager::HideCombatTutorial() {
    setActive(CombatTutorialPanel, false);
    Time::setTimeScale(1);
}

void uiManager::button_Clicked() {
    if (AudioSource* click = audioSourceOn(btnClickSound))
        click->play();
}

void uiManager::PauseResumeGame(int x) {
    switch (static_cast<PauseChoice>(x)) {
        case PauseChoice::Pause:
            setActive(pausePanel, true);
            Time::setTimeScale(0);
            requestInterstitial();
            break;
        case PauseChoice::Resume:
            Time::setTimeScale(1);
            setActive(pausePanel, false);
            break;
    }
}

void uiManager::LoadScene(const std::string& s) {
    Time::setTimeScale(1);
    if (s == "main" || s == "menu")
        requestInterstitial();
    Engine::current().loadScene(s);
}

void uiManager::loadNextLevel() {
    Time::setTimeScale(1);
    requestInterstitial();
    if (++gameMgr::loadedLevelno > LevelTable::kLevels)
        gameMgr::loadedLevelno = 1;
    Engine::current().loadScene("main");
}

void uiManager::GameEnd(int x) {
    const auto outcome = static_cast<LevelOutcome>(x);
    if (outcome == LevelOutcome::Completed || outcome == LevelOutcome::Failed)
        GameEnd(outcome);
    else if (!levelEnded_)
        stopLevel();
}

void uiManager::GameEnd(LevelOutcome outcome) {
    if (levelEnded_)
        return;
    levelEnded_ = true;
    stopLevel();
    switch (outcome) {
        case LevelOutcome::Failed:
            payCoins(failedCoins);
            setText(failed_coins, std::to_string(failedCoins));
            if (adsrc)
                adsrc->playOneShot(LevelFailedSound);
            startSequence(failedPanelVisible());
            break;
        case LevelOutcome::Completed: {
            payCoins(completedCoins);
            setText(completed_coins, std::to_string(completedCoins));
            StoredSettings& settings = StoredSettings::current();
            const int unlocked = settings.getInt(ProgressKeys::levelsUnlocked, 1);
            if (gameMgr::selectedLevel == unlocked && gameMgr::selectedLevel < LevelTable::kLevels)
                settings.setInt(ProgressKeys::levelsUnlocked, saturatingAdd(unlocked, 1));
            if (adsrc)
                adsrc->playOneShot(LevelCompleteSound);
            startSequence(levelCompletedPanelVisible());
            break;
        }
    }
}

void uiManager::stopLevel() {
    timer::gameOver = true;
    setActive(BGSound, false);
    setActive(gameplay_buttons, false);
}

void uiManager::payCoins(int amount) {
    StoredSettings& settings = StoredSettings::current();
    settings.setInt(ProgressKeys::coins,
                    saturatingAdd(settings.getInt(ProgressKeys::coins, 0), amount));
}

Sequence uiManager::levelCompletedPanelVisible() {
    co_await waitSeconds(2);
    setActive(levelCompletePanel, true);
}

Sequence uiManager::failedPanelVisible() {
    co_await waitSeconds(2);
    setActive(LevelfailedPanel, true);
}

}  // namespace gc
