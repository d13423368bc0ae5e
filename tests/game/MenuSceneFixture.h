/*
 * Adds the way through the menu to the gameplay fixture, pressing the same handlers a player's
 * buttons would. Each open call starts the menu scene afresh and runs a frame after each step, so
 * that a panel has started before its component is handed back. References from an earlier open
 * call should not be kept.
 */
#pragma once

#include "MainSceneFixture.h"
#include "menus/startMenu.h"
#include "menus/upgradeCharacter.h"
#include "menus/vehiclePrice.h"
#include "menus/vehiclePurchasing1.h"
#include "platform/media/AudioSource.h"

namespace gc::test {

// The shipped menu scene, with fresh stored settings; the gameplay scene stays reachable.
class MenuSceneFixture : public MainSceneFixture {
  public:
    static constexpr const char* kGarage = "Canvas/LevelsPanel/GaragePanel";
    static constexpr const char* kSelection = "Canvas/LevelsPanel/LevelSelectionPanel";
    static constexpr const char* kUpgrades = "Canvas/UpgradePanel";

    void openMenu() {
        engine.openScene("menu");
        engine.frame(kFrame);
    }
    // The levels panel opens on the garage, which starts with its first frame.
    vehiclePurchasing1& openGarage() {
        openMenu();
        menu().PlayButton();
        engine.frame(kFrame);
        return garage();
    }
    upgradeCharacter& openUpgrades() {
        openMenu();
        menu().upgradeButton();
        engine.frame(kFrame);
        return *at(kUpgrades).getComponent<upgradeCharacter>();
    }
    startMenu& menu() { return *at("@startMenu").getComponent<startMenu>(); }
    vehiclePurchasing1& garage() { return *at(kGarage).getComponent<vehiclePurchasing1>(); }
    // Looks at the parents too, while active reads the object's own switch: a label switched on
    // under a hidden panel is active but not visible.
    bool visible(const std::string& path) { return at(path).activeInHierarchy(); }
    bool active(const std::string& path) { return at(path).activeSelf(); }
    float volumeOf(const std::string& path) { return at(path).getComponent<AudioSource>()->volume; }
};

}  // namespace gc::test
