/*
 * Works the menu scene's garage through its arrow, buy and next handlers, then checks the stored
 * settings, the active objects and the shown texts. The settings carry the state: a test writes a
 * status or a balance, opens the garage, and steps with the arrows to the vehicle it means to buy
 * or choose. Opening starts at vehicle 1, so one right arrow reaches vehicle 2 and two reach
 * vehicle 3. Statuses are tested at 1 for owned, 0 for for sale, and 3 for neither.
 */
#include "MenuSceneFixture.h"
#include "platform/device/DebugLog.h"
#include "platform/ui/UiRect.h"

namespace gc::test {
namespace {

class VehicleGarageTest : public MenuSceneFixture {
  protected:
    std::string part(const std::string& name) { return std::string(kGarage) + "/" + name; }
    std::string lock(int n) { return part("Locks/Lock" + std::to_string(n)); }
    // Both coordinates in one string, so a single comparison covers them. The tests expect x at
    // -54.4 for the selected vehicle's lock and at 900 for the other one.
    std::string markerAt(int n) {
        const glm::vec2 p = at(lock(n)).getComponent<UiRect>()->anchoredPosition;
        return shortestFloat(p.x) + " " + shortestFloat(p.y);
    }
    int price(int n) {
        return at(part("Vehicles/Vehicle" + std::to_string(n))).getComponent<vehiclePrice>()->price;
    }
    bool dialogShown() { return active(part("NotEnoughCashDialog")); }
};

TEST_F(VehicleGarageTest, FirstStartOwnsVehicleOneAndItsNextOpensTheLevels) {
    // Both stored values contradict what is expected below, so the 1s read back can only have been
    // written by opening the garage.
    settings().setInt("Car1Status", 0);
    settings().setInt("carChosed", 3);
    vehiclePurchasing1& garage = openGarage();
    EXPECT_EQ(setting("Car1Status"), 1);
    EXPECT_EQ(setting("carChosed"), 1);
    EXPECT_FALSE(active(lock(1)));
    EXPECT_TRUE(active(lock(2)));
    EXPECT_TRUE(active(part("RightArrow")));
    EXPECT_FALSE(active(part("LeftArrow")));
    garage.NextButton();
    EXPECT_FALSE(active(kGarage));
    EXPECT_TRUE(active(kSelection));
}

TEST_F(VehicleGarageTest, ArrowsStepThroughTheVehiclesAndShowWhatIsForSale) {
    vehiclePurchasing1& garage = openGarage();
    ASSERT_GT(price(2), 0);
    garage.RightArrow();
    EXPECT_EQ(garage.selectedCar, 2);
    EXPECT_TRUE(active(part("Vehicles/Vehicle2")));
    EXPECT_FALSE(active(part("Vehicles/Vehicle1")));
    EXPECT_TRUE(active(part("LeftArrow")));
    EXPECT_TRUE(active(part("BuyButton")));
    EXPECT_FALSE(active(part("NextButton")));
    EXPECT_EQ(markerAt(2), "-54.4 -57.1");
    EXPECT_EQ(markerAt(3), "900 -57.1");
    EXPECT_EQ(text(part("Vehicles/Vehicle2/Price2")), std::to_string(price(2)) + "  XP");
    EXPECT_TRUE(active(part("RightArrow")));

    // Vehicle 3 is the last, so the right arrow goes. The two locks trade places: lock 2 moves out
    // to 900 and lock 3 takes the spot it had.
    garage.RightArrow();
    EXPECT_FALSE(active(part("RightArrow")));
    EXPECT_EQ(markerAt(2), "900 -57.1");
    EXPECT_EQ(markerAt(3), "-54.4 -57.1");

    // Two steps back from 3 end on vehicle 1, which is owned, so Next replaces Buy again.
    garage.LeftArrow();
    garage.LeftArrow();
    EXPECT_EQ(garage.selectedCar, 1);
    EXPECT_FALSE(active(part("LeftArrow")));
    EXPECT_TRUE(active(part("RightArrow")));
    EXPECT_TRUE(active(part("NextButton")));
    EXPECT_FALSE(active(part("BuyButton")));
    EXPECT_TRUE(active(part("Vehicles/Vehicle1")));
}

TEST_F(VehicleGarageTest, BuyingTakesThePriceOnlyWhenTheBalanceCoversIt) {
    struct Case {
        const char* name;
        int spare;  // coins beyond vehicle 2's price
        int status;
        bool owned;
    };
    const Case cases[] = {
        {"exactly the price", 0, 1, true},
        {"more than the price", 75, 1, true},
        {"one coin short", -1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setInt("Car2Status", 0);
        // Opened before the balance is written, because the price is read from the scene. The
        // purchase must therefore go by the stored coins at that moment, not by an amount
        // remembered from the opening.
        openGarage();
        const int coins = price(2) + c.spare;
        settings().setInt("coins", coins);
        // The local name hides the fixture's method even in its own initialiser, hence the this->.
        vehiclePurchasing1& garage = this->garage();
        garage.RightArrow();
        garage.PurchaseVehicle();
        // With 75 to spare, price + 75 - price leaves 75; one coin short, the whole price - 1
        // stays.
        const int after = c.owned ? c.spare : coins;
        EXPECT_EQ(setting("coins"), after);
        EXPECT_EQ(text(part("Coins")), std::to_string(after));
        EXPECT_EQ(setting("Car2Status"), c.status);
        EXPECT_EQ(active(part("NextButton")), c.owned);
        EXPECT_EQ(active(part("BuyButton")), !c.owned);
        EXPECT_EQ(dialogShown(), !c.owned);
        // A refusal's dialog is still up after 0.45 s and gone by 0.55 s; after a purchase it must
        // not appear at all.
        runSeconds(0.45f);
        EXPECT_EQ(dialogShown(), !c.owned);
        runSeconds(0.1f);
        EXPECT_FALSE(dialogShown());
    }
}

TEST_F(VehicleGarageTest, PurchaseAfterAnUpgradeStoresTheBalanceLeftByTheUpgrade) {
    openMenu();
    // Enough for the upgrade's 1000 and twice the vehicle's price, so the balance after the
    // upgrade still differs from a single price.
    settings().setInt("coins", 1000 + 2 * price(2));
    vehiclePurchasing1& garage = openGarage();
    EXPECT_EQ(text(part("Coins")), std::to_string(1000 + 2 * price(2)));

    // The upgrade panel of the same scene spends while the garage is open.
    menu().backButton_LevelsPanel();
    menu().upgradeButton();
    engine.frame(kFrame);
    at(kUpgrades).getComponent<upgradeCharacter>()->upgradeAttributes(1);
    ASSERT_EQ(setting("coins"), 2 * price(2));
    menu().backButton_UpgradePanel();
    menu().PlayButton();
    EXPECT_EQ(text(part("Coins")), std::to_string(2 * price(2)));

    // A purchase working from the amount on screen, twice the price, would leave one price behind;
    // only one that reads the setting again ends at 0.
    settings().setInt("coins", price(2));  // and even without the panel being shown again
    garage.RightArrow();
    garage.PurchaseVehicle();
    EXPECT_EQ(setting("coins"), 0);
    EXPECT_EQ(setting("Car2Status"), 1);
}

TEST_F(VehicleGarageTest, NextChoosesOnlyOwnedVehicles) {
    struct Case {
        int status3;
        bool chosen, dialog;
    };
    // Owned is chosen, not owned raises the dialog, and an unknown status does neither and stays
    // in the garage.
    const Case cases[] = {{1, true, false}, {0, false, true}, {3, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status3);
        settings().setInt("Car3Status", c.status3);
        vehiclePurchasing1& garage = openGarage();
        garage.RightArrow();
        garage.RightArrow();
        garage.NextButton();
        // The first case leaves 3 stored, yet the later ones expect 1: opening the garage puts the
        // choice back to vehicle 1 each time.
        EXPECT_EQ(setting("carChosed"), c.chosen ? 3 : 1);
        EXPECT_EQ(active(kSelection), c.chosen);
        EXPECT_EQ(active(kGarage), !c.chosen);
        EXPECT_EQ(dialogShown(), c.dialog);
    }
}

TEST_F(VehicleGarageTest, UnknownStatusLeavesTheButtonsAsTheyWere) {
    settings().setInt("Car2Status", 3);
    vehiclePurchasing1& garage = openGarage();
    // Cleared after the opening, so the whole log can be compared with the one line that stepping
    // to vehicle 2 writes.
    DebugLog::clear();
    garage.RightArrow();
    EXPECT_TRUE(active(part("NextButton")));
    EXPECT_FALSE(active(part("BuyButton")));
    EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{"Car Status : 3"});
}

TEST_F(VehicleGarageTest, UnlockAllHidesLocksAndBuyingNowAndOnLaterStarts) {
    vehiclePurchasing1& garage = openGarage();
    garage.UnLockEveryThing();
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(active(lock(n))) << n;
    EXPECT_FALSE(active(part("UnlockAllButton")));
    EXPECT_FALSE(active(part("BuyButton")));

    // Opened a second time without unlocking again, so what is hidden now comes from what the
    // first call stored.
    vehiclePurchasing1& again = openGarage();
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(active(lock(n))) << n;
    EXPECT_FALSE(active(part("UnlockAllButton")));
    EXPECT_FALSE(active(part("BuyButton")));
    // Not bought is still not owned.
    again.RightArrow();
    // Buy was hidden at the opening, but stepping to a vehicle that is not owned shows it again,
    // while the lock stays away.
    EXPECT_TRUE(active(part("BuyButton")));
    EXPECT_FALSE(active(lock(2)));
    again.NextButton();
    EXPECT_TRUE(dialogShown());
    EXPECT_EQ(setting("carChosed"), 1);
}

}  // namespace
}  // namespace gc::test
