/*
 * Makes each purchase in a child process that is killed at one change of the settings file after
 * another, then reads the file back. A case opens its screen here, names the keys with their
 * values before and after, and supplies the purchase itself. KillAtWrite::atEveryChange gets three
 * steps from it: refill the file, buy with that file as the current settings, and judge what
 * landed. A killed purchase may leave the old values or the new ones, but no mixture.
 */
#include <filesystem>
#include <functional>

#include "MenuSceneFixture.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/storage/KillAtWrite.h"

namespace gc::test {
namespace {

namespace fs = std::filesystem;

// What is paid and what it buys land together or not at all, wherever the game is killed; and
// the same for unlocking everything.
class WholePurchasesTest : public MenuSceneFixture {
  public:
    // Public, like upgrades(), because the cases call it through a WholePurchasesTest&; from the
    // class that TEST_F derives, protected members could not be reached that way.
    int price(int vehicle) {
        const std::string path =
            std::string(kGarage) + "/Vehicles/Vehicle" + std::to_string(vehicle);
        return at(path).getComponent<vehiclePrice>()->price;
    }
    upgradeCharacter& upgrades() { return *at(kUpgrades).getComponent<upgradeCharacter>(); }

  protected:
    TempFolder folder;
    // Built from folder, so it has to stay declared after it.
    const fs::path file = folder / "settings.db";
};

// One setting a purchase touches, with its value before and after. The key is kept as a view
// further down, so it must be a string that outlives the case, as a literal does.
struct StoredKey {
    const char* key;
    int before;
    int after;
};

TEST_F(WholePurchasesTest, PaymentAndWhatItBuysLandTogetherAtEveryKill) {
    struct Case {
        const char* name;
        // A function rather than a list, since vehicle 2's price can be read only once its scene
        // is open.
        std::function<std::vector<StoredKey>(WholePurchasesTest&)> keys;
        // In this process, before the kills: the screen the purchase is made on.
        std::function<void(WholePurchasesTest&)> open;
        // In the child that is killed.
        std::function<void(WholePurchasesTest&)> buy;
    };
    const Case cases[] = {
        {"health upgrade",
         [](WholePurchasesTest&) {
             // The upgrade costs 1000 and adds 50 health.
             return std::vector<StoredKey>{{"coins", 2500, 1500}, {"playerHealth", 200, 250}};
         },
         [](WholePurchasesTest& t) { t.openUpgrades(); },
         [](WholePurchasesTest& t) { t.upgrades().upgradeAttributes(1); }},
        {"attack upgrade",
         [](WholePurchasesTest&) {
             // The balance is exactly the cost, so a completed purchase leaves 0.
             return std::vector<StoredKey>{{"coins", 1000, 0}, {"playerAttack", 10, 30}};
         },
         [](WholePurchasesTest& t) { t.openUpgrades(); },
         [](WholePurchasesTest& t) { t.upgrades().upgradeAttributes(2); }},
        {"vehicle 2 bought",
         [](WholePurchasesTest& t) {
             return std::vector<StoredKey>{{"coins", 5000, 5000 - t.price(2)},
                                           {"Car2Status", 0, 1}};
         },
         [](WholePurchasesTest& t) { t.openGarage().RightArrow(); },
         [](WholePurchasesTest& t) { t.garage().PurchaseVehicle(); }},
        {"everything unlocked",
         [](WholePurchasesTest&) {
             return std::vector<StoredKey>{{"UnlockButton", 1, 2}, {"vehiclesUnlocked", 1, 10}};
         },
         [](WholePurchasesTest& t) { t.openGarage(); },
         [](WholePurchasesTest& t) { t.garage().UnLockEveryThing(); }},
        {"level 4 won with 4 unlocked",
         [](WholePurchasesTest&) {
             // Winning pays 300, and since level 4 is the highest one unlocked, it also opens
             // level 5.
             return std::vector<StoredKey>{{"coins", 120, 420}, {"levelsUnlocked", 4, 5}};
         },
         [](WholePurchasesTest& t) { t.openLevel(4); },
         [](WholePurchasesTest& t) { t.ui().GameEnd(1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before keys(), which may look up a price in the opened scene.
        c.open(*this);
        const std::vector<StoredKey> keys = c.keys(*this);
        std::vector<std::string_view> names;
        std::vector<int> before, after;
        for (const StoredKey& k : keys) {
            names.push_back(k.key);
            before.push_back(k.before);
            after.push_back(k.after);
        }
        int killedBeforeIt = 0;
        int killedAfterIt = 0;
        KillAtWrite::atEveryChange(
            [&] {
                // Emptying the whole folder also removes whatever a killed run left beside the
                // settings file.
                fs::remove_all(folder.path());
                fs::create_directories(folder.path());
                auto s = StoredSettings::open(file);
                for (const StoredKey& k : keys)
                    s->setInt(k.key, k.before);
            },
            [&](int n) {
                auto s = StoredSettings::open(file);
                StoredSettings::setCurrent(s.get());
                // Armed once the file is open and current, so the opening is already done when the
                // purchase starts.
                KillAtWrite::arm(n);
                c.buy(*this);
                // Cleared while s is still alive, so the current settings never point at a closed
                // store.
                StoredSettings::setCurrent(nullptr);
            },
            [&](KillAtWrite::Outcome outcome) {
                // A missing key reads as -1, which matches neither list and so fails the check.
                const std::vector<int> landed = StoredSettings::open(file)->getInts(names, -1);
                const bool killed = outcome == KillAtWrite::Outcome::killed;
                // A run that was not killed must show the new values. For the health upgrade, 1500
                // coins with 200 health would be a payment without its goods, and fails.
                EXPECT_TRUE(landed == after || (killed && landed == before))
                    << ::testing::PrintToString(landed);
                // The condition adds 1 or 0. Both tallies must end above zero, or the kills would
                // have missed one side of the save.
                killedBeforeIt += killed && landed == before;
                killedAfterIt += killed && landed == after;
            });
        // The kills fell inside the purchase's saving, and after it.
        EXPECT_GT(killedBeforeIt, 0);
        EXPECT_GT(killedAfterIt, 0);
    }
}

}  // namespace
}  // namespace gc::test
