#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;

// The garage: one vehicle on show at a time, bought with coins; Next on an owned one
// goes on to the level selection.
class vehiclePurchasing1 : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> NotEnoughCashDialog;
    // Entry n - 1 belongs to vehicle n in each of these three.
    std::vector<Ref<SceneObject>> locks;
    std::vector<Ref<TextLabel>> vehiclesPrice_text;
    std::vector<Ref<SceneObject>> vehicles;
    Ref<TextLabel> coins_text;
    int selectedCar = 1;
    int maxVehicles = 3;
    Ref<SceneObject> right_Arrow;
    Ref<SceneObject> left_Arrow;
    Ref<SceneObject> nextButton;
    Ref<SceneObject> buyButton;
    Ref<SceneObject> PurchasingPanel;
    Ref<SceneObject> LevelSelectionPanel;
    Ref<SceneObject> UnlockButton;

    void vehiclesUnlocked();
    void RightArrow();
    void LeftArrow();
    void ViewVehicle(int x);
    void PurchaseVehicle();
    void NextButton();
    void unlockAllButtonClicked() {}
    void UnLockEveryThing();

  protected:
    void onEnable() override;
    void onFirstFrame() override;

  private:
    void CarStatus(int car);
    void showAsOwned();
    void parkMarkersOfForSale();
    void placeMarker(int entry, float x);
    // The upgrade panel spends from the same balance, so the copy is taken again whenever
    // it could have gone stale.
    void readBalance();
    Sequence ShowNotEnoughCashDialog();

    int coins = 0;
};

}  // namespace gc
