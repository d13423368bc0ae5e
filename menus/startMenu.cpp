#include "menus/startMenu.h"

#include "level/ProgressKeys.h"
#include "platform/device/AppQuit.h"
#include "platform/device/LinkOpener.h"
#include "platform/media/AudioSource.h"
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
    setActive(x, false);
}

void startMenu::button_Clicked() {
    if (AudioSource* click = audioSourceOn(btnClickSound))
        click->play();
}

}  // namespace gc
