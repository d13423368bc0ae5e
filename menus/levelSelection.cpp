/*
 * Uncovers the level buttons the player has reached and starts a chosen level behind a loading
 * screen. The stored unlocked count is read once, on the first frame, and that many covers are
 * switched off. A choice goes into loadedLevelno, a reference to gameMgr's own number, before the
 * loading sequence starts, so it is already in place when the scene named main loads.
 */
#include "menus/levelSelection.h"

#include "level/ProgressKeys.h"
#include "platform/core/Engine.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/Code.h"
#include "toolkit/LoadingScreen.h"
#include "toolkit/SceneRefs.h"

namespace gc {

void levelSelection::onFirstFrame() {
    levelsUnlocked = StoredSettings::current().getInt(ProgressKeys::levelsUnlocked, 1);
    UnlockLevels();
}

void levelSelection::UnlockLevels() {
    // Bounded by the count and by the list: a count of 12 with 10 locks opens 10, and a count of 0
    // opens none.
    for (int i = 0; i < levelsUnlocked && i < static_cast<int>(locks.size()); ++i)
        setActive(locks[i], false);
}

void levelSelection::LoadLevel(int x) {
    loadedLevelno = x;
    startSequence(enableLoadingScreen());
}

Sequence levelSelection::enableLoadingScreen() {
    setActive(loadingScreen, true);
    // The load pauses a moment of its own before it starts; the two make the screen's 3 s.
    co_await waitSeconds(3 - Code::kAsyncLoadPause);
    const auto* screen = loadingScreen ? loadingScreen->getComponent<LoadingScreen>() : nullptr;
    startSequence(Code::LoadASyncLevel(Engine::current().sceneIndex("main"),
                                       screen ? screen->logoImage() : nullptr));
}

void levelSelection::levelLocked_Clicked() {
    setActive(levelLockedDialog, true);
}

void levelSelection::describe(ComponentRegistry& registry) {
    registry.describe<levelSelection>("levelSelection")
        .field("locks", &levelSelection::locks)
        .field("levelLockedDialog", &levelSelection::levelLockedDialog)
        .field("loadingScreen", &levelSelection::loadingScreen)
        .state("levelsUnlocked", &levelSelection::levelsUnlocked)
        .operation("LoadLevel", &levelSelection::LoadLevel)
        .operation("levelLocked_Clicked", &levelSelection::levelLocked_Clicked);
    registry.describeStatic("levelSelection", "loadedLevelno", &levelSelection::loadedLevelno);
}

}  // namespace gc
