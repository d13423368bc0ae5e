#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class ComponentRegistry;

// The upgrade panel: coins buy the hero more health or attack. The stored settings are
// the state; every operation reads them afresh.
class upgradeCharacter : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<TextLabel> coins_text;
    Ref<TextLabel> playerHealth_text;
    Ref<TextLabel> playerAttack_text;
    Ref<SceneObject> notEnoughCashDialog;
    static inline Ref<upgradeCharacter> instance;

    static constexpr int price = 1000;
    static constexpr int healthStep = 50;
    static constexpr int attackStep = 20;
    static constexpr int cashAward = 500;

    // The two upgrade buttons' numbers.
    enum class Upgrade { Health = 1, Attack = 2 };
    // An Upgrade's number; any other upgrades nothing and costs nothing.
    void upgradeAttributes(int x);
    void RewardedVideoButtonCashAward();
    void RewardedVideoButtonClicked() {}
    void showreward() {}

  protected:
    void onFirstFrame() override;
    // The garage spends from the same balance, so the labels are read again on every show.
    void onEnable() override;

  private:
    void showStoredValues();
};

}  // namespace gc
