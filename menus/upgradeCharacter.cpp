/*
 * Sells health and attack for coins and shows the balance and both attributes. The stored settings
 * hold the values and the labels only mirror them, so each operation reads the store, works out
 * the new numbers, and writes both store and labels. The first live instance registers itself, and
 * a later one destroys its own object.
 */
#include "menus/upgradeCharacter.h"

#include <string>

#include "level/ProgressKeys.h"
#include "platform/core/SaturatingAdd.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/SceneRefs.h"

namespace gc {

namespace {
std::string attribute(int value) {
    return std::to_string(value) + "+";
}
}  // namespace

void upgradeCharacter::onFirstFrame() {
    // An unset instance is claimed by whichever component gets here first. The comparison with
    // this lets the registered one pass through again unharmed, and a duplicate returns before it
    // touches the labels.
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
    // A player who has never upgraded has no stored value, so the default is shown with the plus
    // sign that attribute adds.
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
    // The check comes before any change, so a refused purchase leaves coins, labels and attributes
    // alone. A balance of exactly 1000 is enough.
    if (balance < price) {
        setActive(notEnoughCashDialog, true);
        return;
    }
    balance -= price;
    setText(coins_text, std::to_string(balance));
    const bool attackUp = upgrade == Upgrade::Attack;
    // Attack rises by 20 and health by 50 for the same price. With 1300 coins and an attack of
    // 100, the purchase leaves 300 coins and an attack of 120.
    const int raised =
        attackUp ? saturatingAdd(attack, attackStep) : saturatingAdd(health, healthStep);
    setText(attackUp ? playerAttack_text : playerHealth_text, attribute(raised));
    // One commit: a crash between two would keep the coins spent and the upgrade lost.
    const StoredSettings::IntSetting paid[] = {
        {ProgressKeys::coins, balance},
        {attackUp ? ProgressKeys::playerAttack : ProgressKeys::playerHealth, raised}};
    settings.setInts(paid);
}

void upgradeCharacter::RewardedVideoButtonCashAward() {
    StoredSettings& settings = StoredSettings::current();
    // Added to the stored balance and not to the label's number, so coins spent elsewhere since
    // the last show are not brought back.
    const int balance = saturatingAdd(settings.getInt(ProgressKeys::coins, 0), cashAward);
    settings.setInt(ProgressKeys::coins, balance);
    setText(coins_text, std::to_string(balance));
}

void upgradeCharacter::describe(ComponentRegistry& registry) {
    registry.describe<upgradeCharacter>("upgradeCharacter")
        .field("coins_text", &upgradeCharacter::coins_text)
        .field("playerHealth_text", &upgradeCharacter::playerHealth_text)
        .field("playerAttack_text", &upgradeCharacter::playerAttack_text)
        .field("notEnoughCashDialog", &upgradeCharacter::notEnoughCashDialog)
        .operation("upgradeAttributes", &upgradeCharacter::upgradeAttributes)
        .operation("RewardedVideoButtonCashAward", &upgradeCharacter::RewardedVideoButtonCashAward)
        .operation("RewardedVideoButtonClicked", &upgradeCharacter::RewardedVideoButtonClicked)
        .operation("showreward", &upgradeCharacter::showreward);
    registry.describeStatic("upgradeCharacter", "instance", &upgradeCharacter::instance);
}

}  // namespace gc
