#include "menus/MenusComponents.h"

#include "menus/levelSelection.h"
#include "menus/uiManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeMenusComponents(ComponentRegistry& registry) {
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
        .operation("GameEnd", &uiManager::GameEnd);
    registry.describeStatic("levelSelection", "loadedLevelno", &levelSelection::loadedLevelno);
}

}  // namespace gc
