/*
 * Drives the start menu by calling its operations directly and checks the effects a player would
 * notice: music volume, visible panels, opened links and the click sound. Stored settings outlive
 * a scene, so several tests open the menu or a level again to see whether a choice is picked up
 * from the store. Links are observed through the debug log, which is shared and has to be cleared
 * between cases.
 */
#include "MenuSceneFixture.h"
#include "platform/device/DebugLog.h"

namespace gc::test {
namespace {

class StartMenuTest : public MenuSceneFixture {};

// The menu reads an unset choice as "leave it", the gameplay scene as "on".
TEST_F(StartMenuTest, StoredMusicChoiceAppliesAtTheStartOfBothScenes) {
    struct Case {
        int sounds;  // 0: never stored
        float menuVolume, gameVolume;
    };
    constexpr float kScene = 0.4f;  // the volume the scene gives its music
    // An unset choice keeps 0.4 in the menu but gives 1 in the game; 1 and 2 give full volume and
    // silence in both. The 5 shows that an unknown stored value changes nothing in either scene.
    const Case cases[] = {{0, kScene, 1}, {1, 1, 1}, {2, 0, 0}, {5, kScene, kScene}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sounds);
        // The case that was never stored must stay first: later cases write the setting and
        // nothing removes it again.
        if (c.sounds)
            settings().setInt("sounds", c.sounds);
        engine.openScene("menu");
        // Set before the scene's first frame, so that frame applies the choice over it. 0.4
        // differs from both 0 and 1, which makes an untouched volume recognizable.
        at("BGSound").getComponent<AudioSource>()->volume = kScene;
        engine.frame(kFrame);
        EXPECT_FLOAT_EQ(volumeOf("BGSound"), c.menuVolume);

        levelSelection::loadedLevelno = 1;
        engine.openScene("main");
        at("BGSound").getComponent<AudioSource>()->volume = kScene;
        engine.frame(kFrame);
        EXPECT_FLOAT_EQ(volumeOf("BGSound"), c.gameVolume);
    }
}

TEST_F(StartMenuTest, SoundOffAndOnActAtOnceAndStay) {
    openMenu();
    menu().soundsOff();
    EXPECT_FLOAT_EQ(volumeOf("BGSound"), 0);
    EXPECT_EQ(setting("sounds"), 2);
    // Opening the menu afresh, and then a level, shows that the silence comes from the stored 2
    // and not just from the source that was muted.
    openMenu();
    EXPECT_FLOAT_EQ(volumeOf("BGSound"), 0);
    openLevel(1);
    EXPECT_FLOAT_EQ(volumeOf("BGSound"), 0);

    openMenu();
    menu().soundsOn();
    EXPECT_FLOAT_EQ(volumeOf("BGSound"), 1);
    EXPECT_EQ(setting("sounds"), 1);
    openLevel(1);
    EXPECT_FLOAT_EQ(volumeOf("BGSound"), 1);
}

TEST_F(StartMenuTest, PanelsAndDialogsSwitch) {
    // The order matters: each case's `shown` list is matched to these paths by index and needs one
    // entry for each.
    const char* panels[] = {"Canvas/StartPanel", "Canvas/LevelsPanel", "Canvas/UpgradePanel",
                            "Canvas/SettingsDialog", "Canvas/ExitDialog"};
    struct Case {
        const char* name;
        std::vector<void (startMenu::*)()> presses;
        std::vector<bool> shown;  // in the order of `panels`
    };
    // The levels and upgrade panels replace the start panel, while the settings and exit dialogs
    // open over it and leave it active.
    const Case cases[] = {
        {"opening", {}, {true, false, false, false, false}},
        {"play", {&startMenu::PlayButton}, {false, true, false, false, false}},
        {"play, back",
         {&startMenu::PlayButton, &startMenu::backButton_LevelsPanel},
         {true, false, false, false, false}},
        {"upgrades", {&startMenu::upgradeButton}, {false, false, true, false, false}},
        {"upgrades, back",
         {&startMenu::upgradeButton, &startMenu::backButton_UpgradePanel},
         {true, false, false, false, false}},
        {"settings", {&startMenu::settingsDialogON}, {true, false, false, true, false}},
        {"settings, close",
         {&startMenu::settingsDialogON, &startMenu::settingsDialogOFF},
         {true, false, false, false, false}},
        {"exit", {&startMenu::ExitDialogON}, {true, false, false, false, true}},
        {"exit, no",
         {&startMenu::ExitDialogON, &startMenu::ExitDialogOFF},
         {true, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins with a newly opened menu, so a panel left open by the case before
        // cannot affect it.
        openMenu();
        for (auto press : c.presses)
            (menu().*press)();
        for (std::size_t i = 0; i < std::size(panels); ++i)
            EXPECT_EQ(active(panels[i]), c.shown[i]) << panels[i];
    }
}

TEST_F(StartMenuTest, HideDialogClosesTheDialogItIsGiven) {
    openMenu();
    menu().settingsDialogON();
    menu().hideDialog(&at("Canvas/SettingsDialog"));
    // A null dialog must be accepted without effect; the start panel is checked to still be there
    // afterwards.
    menu().hideDialog(nullptr);
    EXPECT_FALSE(active("Canvas/SettingsDialog"));
    EXPECT_TRUE(active("Canvas/StartPanel"));
}

TEST_F(StartMenuTest, StoreLinksOpenOnlyForTheirSelector) {
    struct Case {
        int x;
        std::vector<std::string> opened;
    };
    openMenu();
    const std::string own = "open link: " + menu().storePage;
    const std::string publisher = "open link: " + menu().publisherPage;
    // rfind with position 0 can match only at the very start, so this tests the prefix of the
    // link.
    ASSERT_EQ(menu().storePage.rfind("market://details?id=", 0), 0u);
    // If both pages were equal, the cases could not tell selector 1 from selector 2.
    ASSERT_NE(own, publisher);
    const Case cases[] = {{1, {own}}, {2, {publisher}}, {0, {}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        // Without clearing, lines from earlier cases would remain, and the selectors 0 and 3 could
        // not be seen to open nothing.
        DebugLog::clear();
        menu().RateAndMoreApps(c.x);
        EXPECT_EQ(DebugLog::lines(), c.opened);
    }
}

TEST_F(StartMenuTest, ClickSoundPlaysFromTheStartEachTime) {
    openMenu();
    menu().button_Clicked();
    // No frame runs between the two presses, yet each has to count as a play of its own.
    menu().button_Clicked();
    const AudioSource& click = *at("ButtonClickSound").getComponent<AudioSource>();
    EXPECT_EQ(click.playCount, 2);
    EXPECT_EQ(click.lastPlayed, "sounds/click.wav");
}

}  // namespace
}  // namespace gc::test
