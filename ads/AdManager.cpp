#include "ads/AdManager.h"

#include "platform/core/SceneObject.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Priorities from 1 up to one below this enter the default order.
constexpr int kNoPriority = 999;
}  // namespace

void AdManager::onCreate() {
    if (o) {
        object().destroy();
        return;
    }
    o = this;
    object().keepAcrossLoads();
}

void AdManager::onFirstFrame() {
    // A second manager is gone at the end of this frame and must not touch the networks.
    if (!isTheManager())
        return;
    allAdList.push_back(&admob);
    allAdList.push_back(&customAd);
    for (IAd* ad : allAdList)
        ad->LoadFromStoredSettings();
    Initialize();
}

void AdManager::Initialize() {
    myAdList.clear();
    int lowerBound = 0;
    for (std::size_t pass = 0; pass < allAdList.size(); ++pass) {
        int best = kNoPriority;
        const IAd* bestAd = nullptr;
        for (const IAd* ad : allAdList)
            if (ad->priority > lowerBound && ad->priority < best) {
                best = ad->priority;
                bestAd = ad;
            }
        if (bestAd)
            myAdList.push_back(bestAd->type);
        lowerBound = best;
    }
    for (IAd* ad : allAdList)
        if (ad->priority >= 1)
            ad->Initialize();
}

IAd* AdManager::GetAd(Ad ad) const {
    for (IAd* candidate : allAdList)
        if (candidate->type == ad)
            return candidate;
    return nullptr;
}

IAd* AdManager::switchedOn(Ad ad) const {
    IAd* network = GetAd(ad);
    return network && network->priority >= 1 ? network : nullptr;
}

void AdManager::ShowBanner() {
    if (!myAdList.empty())
        ShowBanner(myAdList.front());
}

void AdManager::HideBanner() {
    if (!myAdList.empty())
        HideBanner(myAdList.front());
}

void AdManager::DestroyBanner() {
    if (!myAdList.empty())
        DestroyBanner(myAdList.front());
}

// Banners go to the network whatever its priority.
void AdManager::ShowBanner(Ad ad) {
    if (IAd* network = GetAd(ad))
        network->ShowBanner();
}

void AdManager::HideBanner(Ad ad) {
    if (IAd* network = GetAd(ad))
        network->HideBanner();
}

void AdManager::DestroyBanner(Ad ad) {
    if (IAd* network = GetAd(ad))
        network->DestroyBanner();
}

void AdManager::ShowInterstitial() {
    if (!myAdList.empty())
        ShowInterstitial(myAdList);
}

void AdManager::ShowInterstitial(std::vector<Ad> ads) {
    for (Ad ad : ads)
        if (IAd* network = switchedOn(ad); network && network->ShowInterstitial())
            return;
}

void AdManager::ShowRewarded() {
    if (!myAdList.empty())
        ShowRewarded(myAdList);
}

void AdManager::ShowRewarded(std::vector<Ad> ads) {
    for (Ad ad : ads)
        if (IAd* network = switchedOn(ad); network && network->ShowRewarded())
            return;
    ShowInterstitial(std::move(ads));
}

void AdManager::describe(ComponentRegistry& registry) {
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
