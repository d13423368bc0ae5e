#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// The store link buttons' numbers.
enum class StoreLink { OwnPage = 1, PublisherPage = 2 };

// The main menu: the start panel and the panels and dialogs behind it, and the music choice.
class startMenu : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> StartPanel;
    Ref<SceneObject> UpgradePanel;
    Ref<SceneObject> levelsPanel;
    Ref<SceneObject> SettingsDialog;
    Ref<SceneObject> ExitDialog;
    Ref<SceneObject> BgSound;
    Ref<SceneObject> btnClickSound;
    std::string storePage = "market://details?id=city.grapple.game";
    std::string publisherPage = "market://dev?id=grapple.city.games";

    void PlayButton();
    void backButton_LevelsPanel();
    void upgradeButton();
    void backButton_UpgradePanel();
    // A StoreLink's number; any other opens nothing.
    void RateAndMoreApps(int x);
    void settingsDialogON();
    void settingsDialogOFF();
    void soundsOn();
    void soundsOff();
    void ExitDialogON();
    void ExitDialogOFF();
    void exitGame();
    void hideDialog(SceneObject* x);
    void button_Clicked();

  protected:
    void onFirstFrame() override;

  private:
    void setMusicVolume(float volume);
};

}  // namespace gc
