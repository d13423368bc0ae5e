/*
 * Moves the player between the menu's panels by switching scene objects on and off, and keeps the
 * music choice. Panel changes come in pairs: the start panel goes off as another comes on, and the
 * matching back button reverses both. The settings and exit dialogs are switched alone and leave
 * the panels as they are. The sound buttons change the music at once and store the choice, which
 * onFirstFrame applies when the menu next starts.
 */
#include "menus/startMenu.h"

#include "level/ProgressKeys.h"
#include "platform/device/AppQuit.h"
#include "platform/device/LinkOpener.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "toolkit/SceneRefs.h"

namespace gc {

// Unset leaves the music as the scene has it; the gameplay scene reads unset as on.
void startMenu::onFirstFrame() {
    switch (ProgressKeys::get(ProgressKeys::sounds, MusicSetting::Unset)) {
        case MusicSetting::On:
            setMusicVolume(1);
            break;
        case MusicSetting::Off:
            setMusicVolume(0);
            break;
        case MusicSetting::Unset:
            break;
    }
}

void startMenu::setMusicVolume(float volume) {
    // Without an audio source on BgSound this does nothing, so the callers need no check of their
    // own. They pass only 0 for silence and 1 for full volume.
    if (AudioSource* music = audioSourceOn(BgSound))
        music->setVolume(volume);
}

void startMenu::PlayButton() {
    setActive(StartPanel, false);
    setActive(levelsPanel, true);
}

void startMenu::backButton_LevelsPanel() {
    setActive(levelsPanel, false);
    setActive(StartPanel, true);
}

void startMenu::upgradeButton() {
    setActive(UpgradePanel, true);
    setActive(StartPanel, false);
}

void startMenu::backButton_UpgradePanel() {
    setActive(UpgradePanel, false);
    setActive(StartPanel, true);
}

void startMenu::RateAndMoreApps(int x) {
    // The button's raw number becomes a StoreLink, so 1 opens storePage and 2 opens publisherPage.
    // With no default case, a 3 passes through without effect.
    switch (static_cast<StoreLink>(x)) {
        case StoreLink::OwnPage:
            LinkOpener::open(storePage);
            break;
        case StoreLink::PublisherPage:
            LinkOpener::open(publisherPage);
            break;
    }
}

void startMenu::settingsDialogON() {
    setActive(SettingsDialog, true);
}

void startMenu::settingsDialogOFF() {
    setActive(SettingsDialog, false);
}

void startMenu::soundsOn() {
    setMusicVolume(1);
    // Stored even when there was no music source to change, so the choice still holds for whatever
    // reads the setting later.
    ProgressKeys::set(ProgressKeys::sounds, MusicSetting::On);
}

void startMenu::soundsOff() {
    setMusicVolume(0);
    ProgressKeys::set(ProgressKeys::sounds, MusicSetting::Off);
}

void startMenu::ExitDialogON() {
    setActive(ExitDialog, true);
}

void startMenu::ExitDialogOFF() {
    setActive(ExitDialog, false);
}

void startMenu::exitGame() {
    AppQuit::request();
}

void startMenu::hideDialog(SceneObject* x) {
    setActive(x, false);
}

void startMenu::button_Clicked() {
    // Plays without looking at the stored sound choice; soundsOff turns down only the source on
    // BgSound.
    if (AudioSource* click = audioSourceOn(btnClickSound))
        click->play();
}

void startMenu::describe(ComponentRegistry& registry) {
    // The registered names are plain strings, so renaming a member leaves them as they are.
    registry.describe<startMenu>("startMenu")
        .field("StartPanel", &startMenu::StartPanel)
        .field("UpgradePanel", &startMenu::UpgradePanel)
        .field("levelsPanel", &startMenu::levelsPanel)
        .field("SettingsDialog", &startMenu::SettingsDialog)
        .field("ExitDialog", &startMenu::ExitDialog)
        .field("BgSound", &startMenu::BgSound)
        .field("btnClickSound", &startMenu::btnClickSound)
        .field("storePage", &startMenu::storePage)
        .field("publisherPage", &startMenu::publisherPage)
        .operation("PlayButton", &startMenu::PlayButton)
        .operation("backButton_LevelsPanel", &startMenu::backButton_LevelsPanel)
        .operation("upgradeButton", &startMenu::upgradeButton)
        .operation("backButton_UpgradePanel", &startMenu::backButton_UpgradePanel)
        .operation("RateAndMoreApps", &startMenu::RateAndMoreApps)
        .operation("settingsDialogON", &startMenu::settingsDialogON)
        .operation("settingsDialogOFF", &startMenu::settingsDialogOFF)
        .operation("soundsOn", &startMenu::soundsOn)
        .operation("soundsOff", &startMenu::soundsOff)
        .operation("ExitDialogON", &startMenu::ExitDialogON)
        .operation("ExitDialogOFF", &startMenu::ExitDialogOFF)
        .operation("exitGame", &startMenu::exitGame)
        .operation("hideDialog", &startMenu::hideDialog)
        .operation("button_Clicked", &startMenu::button_Clicked);
}

}  // namespace gc
