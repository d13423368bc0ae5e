#include "level/uiManager.h"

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
    adsrc = object().getComponent<AudioSource>();
    backgroundSound();
}

void uiManager::backgroundSound() {
    const int sounds = StoredSettings::current().getInt(ProgressKeys::sounds, 1);
    AudioSource* music = audioSourceOn(BGSound);
    if (!music)
        return;
    if (sounds == 2)
        music->setVolume(0);
    else if (sounds == 1)
        music->setVolume(1);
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
    if (x == 1) {
        setActive(pausePanel, true);
        Time::setTimeScale(0);
        requestInterstitial();
    } else if (x == 2) {
        Time::setTimeScale(1);
        setActive(pausePanel, false);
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
    if (levelEnded_)
        return;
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
        if (gameMgr::selectedLevel == unlocked && gameMgr::selectedLevel < LevelTable::kLevels)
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
