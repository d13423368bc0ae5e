/*
 * Registers the components of the menus and gameplay screens under string names. Each block hands
 * the registry a class and then pairs of a name and a member pointer: field and state for data,
 * operation for methods. Static data goes through describeStatic instead. The member pointers need
 * the full class definitions, which is why the component headers are included here while this
 * function's own header manages with a forward declaration. The strings are independent of the C++
 * names, so renaming a member in code leaves its registered name unchanged.
 */
#include "menus/MenusComponents.h"

#include "level/uiManager.h"
#include "menus/HelpOverlay.h"
#include "menus/levelSelection.h"
#include "menus/startMenu.h"
#include "menus/upgradeCharacter.h"
#include "menus/vehiclePrice.h"
#include "menus/vehiclePurchasing1.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

// A free function can name only public members, so private state such as uiManager's levelEnded_
// can't be listed here, whereas a class's own static describe could reach it.
void describeMenusComponents(ComponentRegistry& registry) {
    // The same names and members, in the same order, as in uiManager::describe. Neither list reads
    // the other, so a change to one has to be repeated in the other to keep them equal.
    // PauseResumeGame takes a plain number, 1 to pause and 2 to resume. VideoButtonClicked has an
    // empty body, so calling it does nothing.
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
        .operation("GameEnd", &uiManager::GameEnd)
        .operation("backgroundSound", &uiManager::backgroundSound)
        .operation("startGame", &uiManager::startGame)
        .operation("HideCombatTutorial", &uiManager::HideCombatTutorial)
        .operation("button_Clicked", &uiManager::button_Clicked)
        .operation("PauseResumeGame", &uiManager::PauseResumeGame)
        .operation("LoadScene", &uiManager::LoadScene)
        .operation("loadNextLevel", &uiManager::loadNextLevel)
        .operation("VideoButtonClicked", &uiManager::VideoButtonClicked);

    // Show and Hide are the methods that F1 and H reach through onFrame, so a call by these names
    // also restarts or cancels the timed hiding. The private levelStarted_ and steppedAside_ stay
    // inside the component.
    registry.describe<HelpOverlay>("HelpOverlay")
        .field("panel", &HelpOverlay::panel)
        .field("objectivesDialog", &HelpOverlay::objectivesDialog)
        .field("shownSeconds", &HelpOverlay::shownSeconds)
        .operation("Show", &HelpOverlay::Show)
        .operation("Hide", &HelpOverlay::Hide);

    // Every entry is a field or an operation; no state is registered for this class. BgSound
    // differs from uiManager's BGSound only in case, and each string has to keep the spelling of
    // its own class.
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

    // levelsUnlocked is registered as state, unlike the three fields before it. The static
    // loadedLevelno can't join this chain and follows in a statement of its own.
    registry.describe<levelSelection>("levelSelection")
        .field("locks", &levelSelection::locks)
        .field("levelLockedDialog", &levelSelection::levelLockedDialog)
        .field("loadingScreen", &levelSelection::loadingScreen)
        .state("levelsUnlocked", &levelSelection::levelsUnlocked)
        .operation("LoadLevel", &levelSelection::LoadLevel)
        .operation("levelLocked_Clicked", &levelSelection::levelLocked_Clicked);
    // The address of a static member is an ordinary pointer, not a pointer to member, so it has no
    // object to be applied to. The class name is passed again because this call stands apart from
    // the chain above.
    registry.describeStatic("levelSelection", "loadedLevelno", &levelSelection::loadedLevelno);

    // notEnoughCashDialog begins with a small letter here and with a capital in
    // vehiclePurchasing1, so the two names aren't interchangeable.
    registry.describe<upgradeCharacter>("upgradeCharacter")
        .field("coins_text", &upgradeCharacter::coins_text)
        .field("playerHealth_text", &upgradeCharacter::playerHealth_text)
        .field("playerAttack_text", &upgradeCharacter::playerAttack_text)
        .field("notEnoughCashDialog", &upgradeCharacter::notEnoughCashDialog)
        .operation("upgradeAttributes", &upgradeCharacter::upgradeAttributes)
        .operation("RewardedVideoButtonCashAward", &upgradeCharacter::RewardedVideoButtonCashAward)
        .operation("RewardedVideoButtonClicked", &upgradeCharacter::RewardedVideoButtonClicked)
        .operation("showreward", &upgradeCharacter::showreward);
    // Static like loadedLevelno: one value shared by the whole program, not one per component.
    registry.describeStatic("upgradeCharacter", "instance", &upgradeCharacter::instance);

    registry.describe<vehiclePrice>("vehiclePrice").field("price", &vehiclePrice::price);

    // Several names differ only in case or an underscore: nextButton is a field and NextButton an
    // operation, right_Arrow a field and RightArrow an operation. Mixing them up would pair a
    // string with the wrong kind of member. selectedCar is the one entry registered as state.
    registry.describe<vehiclePurchasing1>("vehiclePurchasing1")
        .field("NotEnoughCashDialog", &vehiclePurchasing1::NotEnoughCashDialog)
        .field("locks", &vehiclePurchasing1::locks)
        .field("vehiclesPrice_text", &vehiclePurchasing1::vehiclesPrice_text)
        .field("vehicles", &vehiclePurchasing1::vehicles)
        .field("coins_text", &vehiclePurchasing1::coins_text)
        .state("selectedCar", &vehiclePurchasing1::selectedCar)
        .field("maxVehicles", &vehiclePurchasing1::maxVehicles)
        .field("right_Arrow", &vehiclePurchasing1::right_Arrow)
        .field("left_Arrow", &vehiclePurchasing1::left_Arrow)
        .field("nextButton", &vehiclePurchasing1::nextButton)
        .field("buyButton", &vehiclePurchasing1::buyButton)
        .field("PurchasingPanel", &vehiclePurchasing1::PurchasingPanel)
        .field("LevelSelectionPanel", &vehiclePurchasing1::LevelSelectionPanel)
        .field("UnlockButton", &vehiclePurchasing1::UnlockButton)
        .operation("vehiclesUnlocked", &vehiclePurchasing1::vehiclesUnlocked)
        .operation("RightArrow", &vehiclePurchasing1::RightArrow)
        .operation("LeftArrow", &vehiclePurchasing1::LeftArrow)
        .operation("ViewVehicle", &vehiclePurchasing1::ViewVehicle)
        .operation("PurchaseVehicle", &vehiclePurchasing1::PurchaseVehicle)
        .operation("NextButton", &vehiclePurchasing1::NextButton)
        .operation("unlockAllButtonClicked", &vehiclePurchasing1::unlockAllButtonClicked)
        .operation("UnLockEveryThing", &vehiclePurchasing1::UnLockEveryThing);
}

}  // namespace gc
