#include "menus/upgradeCharacter.h"

#include <string>

#include "level/ProgressKeys.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
std::string attribute(int value) {
    return std::to_string(value) + "+";
}
}  // namespace

void upgradeCharacter::onFirstFrame() {
    if (!instance)
        instance = this;
    else if (instance.get() != this) {
        object().destroy();
        return;
    }
    showStoredValues();
}

void upgradeCharacter::onEnable() {
    showStoredValues();
}

void upgradeCharacter::showStoredValues() {
    const StoredSettings& settings = StoredSettings::current();
    setText(coins_text, std::to_string(settings.getInt(ProgressKeys::coins, 0)));
    setText(playerHealth_text, attribute(settings.getInt(ProgressKeys::playerHealth,
                                                         ProgressKeys::defaultPlayerHealth)));
    setText(playerAttack_text, attribute(settings.getInt(ProgressKeys::playerAttack,
                                                         ProgressKeys::defaultPlayerAttack)));
}

void upgradeCharacter::upgradeAttributes(int x) {
    const auto upgrade = static_cast<Upgrade>(x);
    // Any other selector upgrades nothing, so it must not cost anything either.
    if (upgrade != Upgrade::Health && upgrade != Upgrade::Attack)
        return;
    StoredSettings& settings = StoredSettings::current();
    int balance = settings.getInt(ProgressKeys::coins, 0);
    const int health =
        settings.getInt(ProgressKeys::playerHealth, ProgressKeys::defaultPlayerHealth);
    const int attack =
        settings.getInt(ProgressKeys::playerAttack, ProgressKeys::defaultPlayerAttack);
    if (balance < price) {
        setActive(notEnoughCashDialog, true);
        return;
    }
    balance -= price;
    setText(coins_text, std::to_string(balance));
    settings.setInt(ProgressKeys::coins, balance);
    if (upgrade == Upgrade::Attack) {
        const int raised = saturatingAdd(attack, attackStep);
        setText(playerAttack_text, attribute(raised));
        settings.setInt(ProgressKeys::playerAttack, raised);
    } else {
        const int raised = saturatingAdd(health, healthStep);
        setText(playerHealth_text, attribute(raised));
        settings.setInt(ProgressKeys::playerHealth, raised);
    }
}

void upgradeCharacter::RewardedVideoButtonCashAward() {
    StoredSettings& settings = StoredSettings::current();
    const int balance = saturatingAdd(settings.getInt(ProgressKeys::coins, 0), cashAward);
    settings.setInt(ProgressKeys::coins, balance);
    setText(coins_text, std::to_string(balance));
}

}  // namespace gc
