#include "menus/levelSelection.h"

#include "menus/ProgressKeys.h"
#include "menus/SceneRefs.h"
#include "platform/core/Engine.h"
#include "platform/storage/StoredSettings.h"

namespace gc {

void levelSelection::onFirstFrame() {
    levelsUnlocked = StoredSettings::current().getInt(ProgressKeys::levelsUnlocked, 1);
    UnlockLevels();
}

void levelSelection::UnlockLevels() {
    for (int i = 0; i < levelsUnlocked && i < static_cast<int>(locks.size()); ++i)
        setActive(locks[i], false);
}

void levelSelection::LoadLevel(int x) {
    loadedLevelno = x;
    startSequence(enableLoadingScreen());
}

Sequence levelSelection::enableLoadingScreen() {
    setActive(loadingScreen, true);
    co_await waitSeconds(3);
    Engine::current().loadScene("main");
}

void levelSelection::levelLocked_Clicked() {
    setActive(levelLockedDialog, true);
}

}  // namespace gc
