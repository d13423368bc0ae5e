/*
 * Checks the upgrade panel's purchases against the settings store and the labels that show them. A
 * test writes coins and attributes to the store, opens the panel, presses its operations and
 * compares store, labels and the dialog for missing cash. Further tests cover sums at the top of
 * the int range and which panel the static instance refers to.
 */
#include <climits>

#include "MenuSceneFixture.h"

namespace gc::test {
namespace {

class UpgradeCharacterTest : public MenuSceneFixture {
  protected:
    std::string label(const char* name) { return text(std::string(kUpgrades) + "/" + name); }
    bool dialogShown() { return active(std::string(kUpgrades) + "/NotEnoughCashDialog"); }
};

TEST_F(UpgradeCharacterTest, FreshInstallShowsDefaultsAndCannotPay) {
    upgradeCharacter& panel = openUpgrades();
    EXPECT_EQ(label("Coins"), "0");
    EXPECT_EQ(label("Health"), "200+");
    EXPECT_EQ(label("Attack"), "10+");
    panel.upgradeAttributes(1);
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(setting("coins"), 0);
    // The fallback of -1 tells an unset value from a stored one: the 200 on the label is a
    // default, and the refused purchase must not write it to the store.
    EXPECT_EQ(settings().getInt("playerHealth", -1), -1);
}

TEST_F(UpgradeCharacterTest, UpgradesSpendAThousandEach) {
    struct Case {
        const char* name;
        int coins;
        std::vector<int> presses;  // selectors; 0 stands for the cash award
        int coinsAfter, health, attack;
        bool dialog;
    };
    // Health grows by 50 and attack by 20 for 1000 coins, and the award adds 500. So 600 coins
    // with the award make 1100, and one health upgrade leaves 100 coins and 250 health. The third
    // attack finds only 500 coins and opens the dialog; an unknown selector does not, even with
    // too few coins.
    const Case cases[] = {
        {"exactly enough", 1000, {1}, 0, 250, 10, false},
        {"two attacks", 2500, {2, 2}, 500, 200, 50, false},
        {"third attack unaffordable", 2500, {2, 2, 2}, 500, 200, 50, true},
        {"cash award", 0, {0}, 500, 200, 10, false},
        {"award pays for the rest", 600, {0, 1}, 100, 250, 10, false},
        {"unknown selectors cost nothing", 5000, {3, -1, 7}, 5000, 200, 10, false},
        {"unknown selector while short shows nothing", 10, {4}, 10, 200, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three values are written before the panel opens, since the previous case leaves its
        // own results in the store.
        settings().setInt("coins", c.coins);
        settings().setInt("playerHealth", 200);
        settings().setInt("playerAttack", 10);
        upgradeCharacter& panel = openUpgrades();
        // 0 is a marker of this table and is not passed to upgradeAttributes.
        for (int x : c.presses)
            x == 0 ? panel.RewardedVideoButtonCashAward() : panel.upgradeAttributes(x);
        EXPECT_EQ(setting("coins"), c.coinsAfter);
        EXPECT_EQ(setting("playerHealth"), c.health);
        EXPECT_EQ(setting("playerAttack"), c.attack);
        EXPECT_EQ(label("Coins"), std::to_string(c.coinsAfter));
        EXPECT_EQ(label("Health"), std::to_string(c.health) + "+");
        EXPECT_EQ(label("Attack"), std::to_string(c.attack) + "+");
        EXPECT_EQ(dialogShown(), c.dialog);
    }
}

TEST_F(UpgradeCharacterTest, HealthHasNoLimitButNeverWraps) {
    settings().setInt("coins", 20000);
    upgradeCharacter& panel = openUpgrades();
    // Twenty purchases use up the 20000 coins exactly and raise the default 200 by 20 * 50 to
    // 1200.
    for (int i = 0; i < 20; ++i)
        panel.upgradeAttributes(1);
    EXPECT_EQ(setting("playerHealth"), 1200);

    // The panel stays open while the store changes, so the next presses must read the coins from
    // the store; the purchases above left none.
    settings().setInt("coins", 2000);
    settings().setInt("playerHealth", INT_MAX - 10);
    settings().setInt("playerAttack", INT_MAX);
    // INT_MAX - 10 plus 50 does not fit in an int, so the result has to stop at INT_MAX. The award
    // below meets the same limit from INT_MAX - 100.
    panel.upgradeAttributes(1);
    panel.upgradeAttributes(2);
    EXPECT_EQ(setting("playerHealth"), INT_MAX);
    EXPECT_EQ(setting("playerAttack"), INT_MAX);

    settings().setInt("coins", INT_MAX - 100);
    panel.RewardedVideoButtonCashAward();
    EXPECT_EQ(setting("coins"), INT_MAX);
}

TEST_F(UpgradeCharacterTest, SecondPanelRemovesItselfAndAReloadedMenuTakesOver) {
    upgradeCharacter& first = openUpgrades();
    EXPECT_EQ(upgradeCharacter::instance.get(), &first);
    SceneObject& extra = engine.createObject("ExtraUpgrades");
    extra.addComponent<upgradeCharacter>();
    // The Ref turns false once the object is gone and does not keep it alive. The plain reference
    // `extra` must not be used after the frames below.
    Ref<SceneObject> extraRef = &extra;
    engine.frame(kFrame);
    engine.frame(kFrame);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(upgradeCharacter::instance.get(), &first);

    // Opening the menu again replaces the scene that held `first`, so from here on only `second`
    // is compared.
    upgradeCharacter& second = openUpgrades();
    EXPECT_EQ(upgradeCharacter::instance.get(), &second);
}

}  // namespace
}  // namespace gc::test
