/*
 * Lets the player leaf through the vehicles, buy one with coins and carry an owned one on to level
 * selection. The arrows move selectedCar, and CarStatus then sets the buttons, lock marker and
 * price from the stored status while ViewVehicle shows the matching model. Vehicle numbers start
 * at 1 and list entries at 0, so vehicle n uses entry n - 1. Ownership lives in the stored
 * settings; coins is only a working copy, which readBalance refreshes before it is relied on.
 */
#include "menus/vehiclePurchasing1.h"

#include <string>

#include "level/ProgressKeys.h"
#include "menus/vehiclePrice.h"
#include "platform/device/DebugLog.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/UiRect.h"
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
// Where a lock marker sits within the panel: on show over the vehicle, or parked off it.
constexpr float kMarkerShownX = -54.4f;
// Parking moves a marker aside without switching it off, so placeMarker can bring it back by
// position alone.
constexpr float kMarkerParkedX = 900.0f;
constexpr float kMarkerY = -57.1f;

// A vehicle with nothing stored counts as not owned.
VehicleStatus status(int car) {
    return ProgressKeys::get(ProgressKeys::carStatus(car), VehicleStatus::NotOwned);
}
}  // namespace

void vehiclePurchasing1::onEnable() {
    readBalance();
}

void vehiclePurchasing1::onFirstFrame() {
    StoredSettings& settings = StoredSettings::current();
    // Vehicle 1 is free: it is stored as owned on every start, so there is one vehicle that
    // NextButton accepts without a purchase.
    ProgressKeys::set(ProgressKeys::carStatus(1), VehicleStatus::Owned);
    if (ProgressKeys::get(ProgressKeys::unlockButton, UnlockAll::NotDone) == UnlockAll::Done) {
        setActive(UnlockButton, false);
        setActive(buyButton, false);
    }
    readBalance();
    // Each start goes back to vehicle 1, in step with selectedCar's initial value, until
    // NextButton stores another choice.
    settings.setInt(ProgressKeys::carChosed, 1);
    vehiclesUnlocked();
}

void vehiclePurchasing1::readBalance() {
    coins = StoredSettings::current().getInt(ProgressKeys::coins, 0);
    setText(coins_text, std::to_string(coins));
}

void vehiclePurchasing1::vehiclesUnlocked() {
    const int k = StoredSettings::current().getInt(ProgressKeys::vehiclesUnlocked, 1);
    // Stops at the shorter of the count and the list, so a stored 10 with 3 locks switches off 3.
    for (int i = 0; i < k && i < static_cast<int>(locks.size()); ++i)
        setActive(locks[i], false);
}

void vehiclePurchasing1::RightArrow() {
    // The number moves first and is then tested: with 3 vehicles, a press on 2 shows 3 and hides
    // this arrow. The test is for equality, so the hidden arrow is what keeps selectedCar from
    // running past the end.
    if (++selectedCar == maxVehicles)
        setActive(right_Arrow, false);
    // After a step to the right there is a vehicle to the left, so that arrow comes back whatever
    // its state was.
    setActive(left_Arrow, true);
    CarStatus(selectedCar);
    ViewVehicle(selectedCar);
}

void vehiclePurchasing1::LeftArrow() {
    if (--selectedCar == 1)
        setActive(left_Arrow, false);
    setActive(right_Arrow, true);
    CarStatus(selectedCar);
    ViewVehicle(selectedCar);
}

void vehiclePurchasing1::ViewVehicle(int x) {
    // Switching them all off first keeps one model on show whichever was visible before. A number
    // outside the list leaves none visible.
    for (auto& v : vehicles)
        setActive(v, false);
    if (x >= 1 && x <= static_cast<int>(vehicles.size()))
        setActive(vehicles[x - 1], true);
}

void vehiclePurchasing1::placeMarker(int entry, float x) {
    // Callers may pass an entry that the scene hasn't filled; it is skipped, as is a marker
    // without a UiRect.
    if (entry < 0 || entry >= static_cast<int>(locks.size()) || !locks[entry])
        return;
    if (auto* rect = locks[entry]->getComponent<UiRect>())
        rect->anchoredPosition = {x, kMarkerY};
}

void vehiclePurchasing1::parkMarkersOfForSale() {
    // Entries 1 and 2 are the markers of vehicles 2 and 3. Vehicle 1 is never for sale, so its
    // marker isn't moved here.
    placeMarker(1, kMarkerParkedX);
    placeMarker(2, kMarkerParkedX);
}

void vehiclePurchasing1::showAsOwned() {
    setActive(buyButton, false);
    setActive(nextButton, true);
    parkMarkersOfForSale();
}

void vehiclePurchasing1::CarStatus(int car) {
    const VehicleStatus s = status(car);
    DebugLog::write("Car Status : " + std::to_string(static_cast<int>(s)));
    if (s == VehicleStatus::Owned) {
        showAsOwned();
    } else if (s == VehicleStatus::NotOwned) {
        setActive(buyButton, true);
        setActive(nextButton, false);
        parkMarkersOfForSale();
        // Must follow the parking, which would otherwise move this marker away again. For vehicle
        // 2, entry 1 goes to 900 and then back to -54.4, while entry 2 stays parked.
        placeMarker(car - 1, kMarkerShownX);
        const int entry = car - 1;
        // The label and the vehicle come from separate lists, so the entry has to fit both before
        // the price is copied across.
        if (entry >= 0 && entry < static_cast<int>(vehiclesPrice_text.size()) &&
            entry < static_cast<int>(vehicles.size()) && vehicles[entry])
            if (auto* price = vehicles[entry]->getComponent<vehiclePrice>())
                setText(vehiclesPrice_text[entry], std::to_string(price->price) + "  XP");
    }
    // Runs last, so vehicle 1 is shown as owned whatever its stored status says.
    if (car == 1)
        showAsOwned();
}

void vehiclePurchasing1::PurchaseVehicle() {
    // Vehicle 1 can't be bought, so the range starts at 2. An unset entry or one without a price
    // ends the purchase before any coins move.
    if (selectedCar < 2 || selectedCar > static_cast<int>(vehicles.size()) ||
        !vehicles[selectedCar - 1])
        return;
    const auto* vehicle = vehicles[selectedCar - 1]->getComponent<vehiclePrice>();
    if (!vehicle)
        return;
    readBalance();
    // A balance equal to the price is enough: 3000 coins buy a vehicle at 3000 and leave 0.
    if (coins < vehicle->price) {
        startSequence(ShowNotEnoughCashDialog());
        return;
    }
    coins -= vehicle->price;
    setText(coins_text, std::to_string(coins));
    // One commit: a crash between two would keep the coins spent and the vehicle not owned.
    const std::string owned = ProgressKeys::carStatus(selectedCar);
    const StoredSettings::IntSetting paid[] = {{ProgressKeys::coins, coins},
                                               {owned, static_cast<int>(VehicleStatus::Owned)}};
    StoredSettings::current().setInts(paid);
    // Reads the status back from the store, so it has to come after the commit for the buy button
    // to give way to Next.
    CarStatus(selectedCar);
}

void vehiclePurchasing1::NextButton() {
    const VehicleStatus s = status(selectedCar);
    if (s == VehicleStatus::Owned) {
        setActive(PurchasingPanel, false);
        setActive(LevelSelectionPanel, true);
        // The vehicle is stored as chosen only here, so browsing or buying alone doesn't change
        // which one is taken along.
        StoredSettings::current().setInt(ProgressKeys::carChosed, selectedCar);
    } else if (s == VehicleStatus::NotOwned) {
        startSequence(ShowNotEnoughCashDialog());
    }
}

Sequence vehiclePurchasing1::ShowNotEnoughCashDialog() {
    setActive(NotEnoughCashDialog, true);
    // The wait suspends only this sequence; the caller has already gone on, and the dialog hides
    // itself half a second later.
    co_await waitSeconds(0.5f);
    setActive(NotEnoughCashDialog, false);
}

void vehiclePurchasing1::UnLockEveryThing() {
    setActive(UnlockButton, false);
    setActive(buyButton, false);
    // One commit: a crash between two would hide the unlock button for good with the vehicles
    // still locked.
    const StoredSettings::IntSetting unlocked[] = {
        {ProgressKeys::unlockButton, static_cast<int>(UnlockAll::Done)},
        {ProgressKeys::vehiclesUnlocked, 10}};
    StoredSettings::current().setInts(unlocked);
    // Reads the count just committed, so calling it before setInts would use the old one.
    vehiclesUnlocked();
}

void vehiclePurchasing1::describe(ComponentRegistry& registry) {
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
