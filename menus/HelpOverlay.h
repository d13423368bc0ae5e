#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// The keys' help, a small panel over the gameplay screen that lets fingers through and leaves
// the game running: shown by itself when a level first starts, as its objectives dialog goes
// (the stored settings remember it), and toggled with F1 or H. Shown, it goes again after
// `shownSeconds` of play. It steps aside while a panel of `makesWayFor` shows, so that the
// player reads one thing at a time, and comes back when that panel goes.
class HelpOverlay : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> panel;
    Ref<SceneObject> objectivesDialog;
    std::vector<Ref<SceneObject>> makesWayFor;
    float shownSeconds = 12;

    void Show();
    void Hide();

  protected:
    void onFrame() override;

  private:
    // Shows the help unless it has shown by itself before.
    void showFirstTime();
    bool showing() const;
    bool covered() const;
    Sequence hideLater();

    SequenceHandle hiding_;
    bool levelStarted_ = false;
    bool steppedAside_ = false;
};

}  // namespace gc
