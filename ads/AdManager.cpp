/*
 * Decides which ad network answers a request and when a full-screen ad may show. The first frame
 * lists the networks, loads their stored settings and then builds the default order, which depends
 * on the loaded priorities. A request without arguments uses that order and does nothing while it
 * is empty. Full-screen requests pass one timing gate, then try networks until one reports a show.
 * The gate relies on looking at the networks each frame and at each full-screen request, not on
 * their close events.
 */
#include "ads/AdManager.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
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
    // The list points at members of this object, and its order settles equal priorities in
    // Initialize().
    allAdList.push_back(&admob);
    allAdList.push_back(&customAd);
    for (IAd* ad : allAdList)
        ad->LoadFromStoredSettings();
    Initialize();
}

// Each pass picks the next higher priority. With priorities 5 and 2 the first pass takes 2 and the
// second, looking above 2, takes 5; with 3 and 3 only the network listed first enters the order. A
// pass that finds none leaves lowerBound at 999, so the remaining passes find none either.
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
    // Wider than the order above: a network at 999 or more is started too, and a call that names
    // it can still reach it.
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
    if (!fullScreenTooSoon())
        showInterstitialChain(ads);
}

void AdManager::ShowRewarded() {
    if (!myAdList.empty())
        ShowRewarded(myAdList);
}

void AdManager::ShowRewarded(std::vector<Ad> ads) {
    if (fullScreenTooSoon())
        return;
    // Every network in the list gets its chance at a rewarded ad before one is asked for an
    // interstitial.
    for (Ad ad : ads)
        if (IAd* network = switchedOn(ad); network && network->ShowRewarded()) {
            // If the next look finds nothing covering the screen, the change from true to false
            // counts as a close and starts the gap.
            fullScreenOnScreen_ = true;
            return;
        }
    // The gate has been passed already, so the chain is called directly instead of through
    // ShowInterstitial().
    showInterstitialChain(ads);
}

void AdManager::showInterstitialChain(const std::vector<Ad>& ads) {
    for (Ad ad : ads)
        if (IAd* network = switchedOn(ad); network && network->ShowInterstitial()) {
            // Until a look finds it gone, whether or not the network tells.
            fullScreenOnScreen_ = true;
            return;
        }
}

void AdManager::onFrame() {
    watchFullScreen();
}

void AdManager::watchFullScreen() {
    const bool onScreen = std::any_of(allAdList.begin(), allAdList.end(),
                                      [](const IAd* ad) { return ad->coversScreen(); });
    if (fullScreenOnScreen_ && !onScreen)
        fullScreenClosedAt_ = Time::realTime();
    fullScreenOnScreen_ = onScreen;
}

bool AdManager::fullScreenTooSoon() {
    // Looks first, so an ad that closed since the last frame counts. After a close noticed at 10.0
    // s, a request at 11.5 s is refused and one at 12.0 s passes.
    watchFullScreen();
    const bool tooSoon =
        fullScreenOnScreen_ ||
        (fullScreenClosedAt_ && Time::realTime() - *fullScreenClosedAt_ < kFullScreenGap);
    if (tooSoon)
        DebugLog::write(fullScreenOnScreen_
                            ? "ad manager: nothing shown, a full-screen ad is on screen"
                            : "ad manager: nothing shown, a full-screen ad closed too recently");
    return tooSoon;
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
