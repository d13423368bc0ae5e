#pragma once

#include <vector>

#include "level/gameMgr.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// The level chooser of the menu scene. Its chosen number outlives the scene load
// that starts the level.
class levelSelection : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    // Entry i covers level i + 1's button while that level is locked.
    std::vector<Ref<SceneObject>> locks;
    Ref<SceneObject> levelLockedDialog;
    Ref<SceneObject> loadingScreen;
    int levelsUnlocked = 1;
    static inline int& loadedLevelno = gameMgr::loadedLevelno;

    void LoadLevel(int x);
    void levelLocked_Clicked();

  protected:
    void onFirstFrame() override;

  private:
    void UnlockLevels();
    Sequence enableLoadingScreen();
};

}  // namespace gc
