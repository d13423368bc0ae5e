/*
 * Registers the ad manager with the component registry under the names scenes use: its fields, its
 * state, its operations and the static o. The cast to Call selects the overload without arguments,
 * because the bare name of an overloaded method does not tell the compiler which one is meant.
 */
#include "ads/AdsComponents.h"

#include "ads/AdManager.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeAdsComponents(ComponentRegistry& registry) {
    using Call = void (AdManager::*)();
    registry.describe<AdManager>("AdManager")
        .field("testAds", &AdManager::testAds)
        .field("admob", &AdManager::admob)
        .field("customAd", &AdManager::customAd)
        .state("myAdList", &AdManager::myAdList)
        .operation("Initialize", &AdManager::Initialize)
        .operation("ShowBanner", static_cast<Call>(&AdManager::ShowBanner))
        .operation("HideBanner", static_cast<Call>(&AdManager::HideBanner))
        .operation("DestroyBanner", static_cast<Call>(&AdManager::DestroyBanner))
        .operation("ShowInterstitial", static_cast<Call>(&AdManager::ShowInterstitial))
        .operation("ShowRewarded", static_cast<Call>(&AdManager::ShowRewarded))
        .operation("OnRewarded", &AdManager::OnRewarded);
    registry.describeStatic("AdManager", "o", &AdManager::o);
}

}  // namespace gc
