/*
 * Drives the gameplay screens: the pause and tutorial panels, the music, scene changes and the end
 * of a level. The operations listed in describe are its entry points by name, while timer calls
 * GameEnd directly when time runs out. GameEnd latches levelEnded_, stops the level, stores the
 * coins and then starts a coroutine that opens the result panel two seconds later. The time scale
 * is global, so both scene-loading methods put it back to 1 before they leave.
 */
#include "level/uiManager.h"

#include <span>

#include "ads/AdManager.h"
#include "level/LevelTable.h"
#include "level/ProgressKeys.h"
#include "level/gameMgr.h"
#include "level/timer.h"
#include "platform/core/Engine.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/core/Time.h"
#include "platform/scene/ComponentRegistry.h"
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
    // Taken from this object rather than from BGSound, which stopLevel switches off before GameEnd
    // plays the result sound through adsrc.
    adsrc = object().getComponent<AudioSource>();
    backgroundSound();
}

void uiManager::backgroundSound() {
    // On is the fallback passed for the setting; Unset leaves the source's volume as it is.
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
    // Hidden first: runUnlessHeld looks at which panels are open at that moment, and would find
    // this one and keep the time scale at 0.
    setActive(CombatTutorialPanel, false);
    runUnlessHeld();
}

void uiManager::button_Clicked() {
    if (AudioSource* click = audioSourceOn(btnClickSound))
        click->play();
}

void uiManager::PauseResumeGame(int x) {
    // A scoped enum is an int underneath by default, so the cast is valid for any x; 3, say,
    // simply matches no case.
    switch (static_cast<PauseChoice>(x)) {
        case PauseChoice::Pause:
            setActive(pausePanel, true);
            Time::setTimeScale(0);
            requestInterstitial();
            break;
        case PauseChoice::Resume:
            setActive(pausePanel, false);
            runUnlessHeld();
            break;
    }
}

void uiManager::runUnlessHeld() {
    const auto open = [](const Ref<SceneObject>& panel) {
        // A panel under a switched-off parent doesn't hold the game, and neither does an unset
        // reference.
        return panel && panel->activeInHierarchy();
    };
    // Resuming with the tutorial still open leaves the scale at 0; it goes to 1 once
    // HideCombatTutorial has closed that too.
    Time::setTimeScale(open(pausePanel) || open(CombatTutorialPanel) ? 0 : 1);
}

void uiManager::LoadScene(const std::string& s) {
    // The pause panel may have left the scale at 0, and the loaded scene must not start frozen.
    Time::setTimeScale(1);
    // Other scene names load without an ad request.
    if (s == "main" || s == "menu")
        requestInterstitial();
    Engine::current().loadScene(s);
}

void uiManager::loadNextLevel() {
    Time::setTimeScale(1);
    requestInterstitial();
    // The increment comes before the test: going on from level kLevels gives kLevels + 1, which
    // wraps to 1.
    if (++gameMgr::loadedLevelno > LevelTable::kLevels)
        gameMgr::loadedLevelno = 1;
    Engine::current().loadScene("main");
}

void uiManager::GameEnd(int x) {
    const auto outcome = static_cast<LevelOutcome>(x);
    // Only 1 and 2 go on to the overload that pays. GameEnd(3) stops the level but leaves
    // levelEnded_ false, so a GameEnd(1) after it still pays; once the level has ended, 3 does
    // nothing at all.
    if (outcome == LevelOutcome::Completed || outcome == LevelOutcome::Failed)
        GameEnd(outcome);
    else if (!levelEnded_)
        stopLevel();
}

void uiManager::GameEnd(LevelOutcome outcome) {
    if (levelEnded_)
        return;
    // Latched before the work starts, so a second call returns above without paying again or
    // starting another panel sequence.
    levelEnded_ = true;
    stopLevel();
    switch (outcome) {
        case LevelOutcome::Failed:
            // Paid at once and not when the panel opens, so leaving during the two-second wait
            // doesn't lose the coins.
            pay(failedCoins, outcome);
            setText(failed_coins, std::to_string(failedCoins));
            if (adsrc)
                adsrc->playOneShot(LevelFailedSound);
            startSequence(failedPanelVisible());
            break;
        case LevelOutcome::Completed: {
            pay(completedCoins, outcome);
            setText(completed_coins, std::to_string(completedCoins));
            if (adsrc)
                adsrc->playOneShot(LevelCompleteSound);
            startSequence(levelCompletedPanelVisible());
            break;
        }
    }
}

void uiManager::stopLevel() {
    // From now on timer::onFrame returns early, so time can't run out while the result panel is on
    // its way.
    timer::gameOver = true;
    setActive(BGSound, false);
    setActive(gameplay_buttons, false);
}

void uiManager::pay(int coins, LevelOutcome outcome) {
    StoredSettings& settings = StoredSettings::current();
    // Stops at int's limit instead of overflowing, so a huge balance can't turn negative.
    const int balance = saturatingAdd(settings.getInt(ProgressKeys::coins, 0), coins);
    const int unlocked = settings.getInt(ProgressKeys::levelsUnlocked, 1);
    // With 3 levels unlocked, winning level 3 stores 4, unless 3 is the last level. Winning level
    // 2 again pays the coins but leaves the 3 alone.
    const bool unlocksNext = outcome == LevelOutcome::Completed &&
                             gameMgr::selectedLevel == unlocked &&
                             gameMgr::selectedLevel < LevelTable::kLevels;
    // One commit: a crash between two would pay the win and leave the next level locked.
    const StoredSettings::IntSetting paid[] = {{ProgressKeys::coins, balance},
                                               {ProgressKeys::levelsUnlocked, unlocked + 1}};
    // The array holds both entries in either case; the span's length decides whether the unlock,
    // listed second, is stored.
    settings.setInts(std::span(paid, unlocksNext ? 2 : 1));
}

Sequence uiManager::levelCompletedPanelVisible() {
    // GameEnd has already paid, filled the coin label and started the sound, so the panel is
    // complete when it opens.
    co_await waitSeconds(2);
    setActive(levelCompletePanel, true);
}

Sequence uiManager::failedPanelVisible() {
    co_await waitSeconds(2);
    setActive(LevelfailedPanel, true);
}

void uiManager::describe(ComponentRegistry& registry) {
    registry.describe<uiManager>("uiManager")
        .state("adsrc", &uiManager::adsrc)
        .field("objectivesDialog", &uiManager::objectivesDialog)
        .field("pausePanel", &uiManager::pausePanel)
        .field("LevelfailedPanel", &uiManager::LevelfailedPanel)
        .field("failed_coins", &uiManager::failed_coins)
        .field("levelCompletePanel", &uiManager::levelCompletePanel)
        .field("completed_coins", &uiManager::completed_coins)
        .field("BGSound", &uiManager::BGSound)
        .field("btnClickSound", &uiManager::btnClickSound)
        .field("LevelCompleteSound", &uiManager::LevelCompleteSound)
        .field("LevelFailedSound", &uiManager::LevelFailedSound)
        .field("CombatTutorialPanel", &uiManager::CombatTutorialPanel)
        .field("gameplay_buttons", &uiManager::gameplay_buttons)
        .state("completedCoins", &uiManager::completedCoins)
        .state("failedCoins", &uiManager::failedCoins)
        .operation("GameEnd", &uiManager::GameEnd)
        .operation("backgroundSound", &uiManager::backgroundSound)
        .operation("startGame", &uiManager::startGame)
        .operation("HideCombatTutorial", &uiManager::HideCombatTutorial)
        .operation("button_Clicked", &uiManager::button_Clicked)
        .operation("PauseResumeGame", &uiManager::PauseResumeGame)
        .operation("LoadScene", &uiManager::LoadScene)
        .operation("loadNextLevel", &uiManager::loadNextLevel)
        .operation("VideoButtonClicked", &uiManager::VideoButtonClicked);
}

}  // namespace gc
