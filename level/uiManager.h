#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;

// How a level ended; the numbers are the ones the scene's bindings and scripts pass.
enum class LevelOutcome { Completed = 1, Failed = 2 };
// The pause button's number, and the pause panel's resume button's.
enum class PauseChoice { Pause = 1, Resume = 2 };

// The in-game screens of the gameplay scene and the level's outcome.
class uiManager : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<AudioSource> adsrc;
    Ref<SceneObject> objectivesDialog;
    Ref<SceneObject> pausePanel;
    Ref<SceneObject> LevelfailedPanel;
    Ref<TextLabel> failed_coins;
    Ref<SceneObject> levelCompletePanel;
    Ref<TextLabel> completed_coins;
    Ref<SceneObject> BGSound;
    Ref<SceneObject> btnClickSound;
    AudioClip LevelCompleteSound;
    AudioClip LevelFailedSound;
    Ref<SceneObject> CombatTutorialPanel;
    std::vector<Ref<SceneObject>> gameplay_buttons;
    int completedCoins = 300;
    int failedCoins = 50;

    // Only the first outcome counts. docs/level-outcome.md has the rules.
    void GameEnd(LevelOutcome outcome);
    // The scene's form: a number that names no outcome stops the countdown, music and
    // controls but ends nothing.
    void GameEnd(int x);
    bool levelEnded() const { return levelEnded_; }

    void backgroundSound();
    void startGame();
    void HideCombatTutorial();
    void button_Clicked();
    // A PauseChoice's number; any other does nothing.
    void PauseResumeGame(int x);
    void LoadScene(const std::string& s);
    void loadNextLevel();
    void VideoButtonClicked() {}

  protected:
    void onFirstFrame() override;

  private:
    void stopLevel();
    // Adds the coins, and for a completed level unlocks the next one when it is the highest.
    static void pay(int coins, LevelOutcome outcome);
    // Each of the pause panel and the combat tutorial keeps the game frozen while it is open,
    // whichever of them closes first.
    void runUnlessHeld();
    Sequence levelCompletedPanelVisible();
    Sequence failedPanelVisible();

    // A level ends once: time running out and a checkpoint reached later must not
    // both pay and both show their panel.
    bool levelEnded_ = false;
};

}  // namespace gc
