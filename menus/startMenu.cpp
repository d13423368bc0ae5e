#include "menus/startMenu.h"

#include "level/ProgressKeys.h"
#include "platform/device/AppQuit.h"
#include "platform/device/LinkOpener.h"
#include "platform/media/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/SceneRefs.h"

namespace gc {

// Unset (0) leaves the music as the scene has it; the gameplay scene reads unset as on.
void startMenu::onFirstFrame() {
    const int sounds = StoredSettings::current().getInt(ProgressKeys::sounds, 0);
    if (sounds == 1)
        setMusicVolume(1);
    else if (sounds == 2)
        setMusicVolume(0);
}

void startMenu::setMusicVolume(float volume) {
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
    if (x == 1)
        LinkOpener::open(storePage);
    else if (x == 2)
        LinkOpener::open(publisherPage);
}

void startMenu::settingsDialogON() {
    setActive(SettingsDialog, true);
}

void startMenu::settingsDialogOFF() {
    setActive(SettingsDialog, false);
}

void startMenu::soundsOn() {
    setMusicVolume(1);
    StoredSettings::current().setInt(ProgressKeys::sounds, 1);
}

void startMenu::soundsOff() {
    setMusicVolume(0);
    StoredSettings::current().setInt(ProgressKeys::sounds, 2);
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
    if (x)
        x->setActive(false);
}

void startMenu::button_Clicked() {
    if (AudioSource* click = audioSourceOn(btnClickSound))
        click->play();
}

void startMenu::describe(ComponentRegistry& registry) {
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
