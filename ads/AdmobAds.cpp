/*
 * Adapts the mobile ads SDK to the interface the ad manager calls. Initialize() starts the SDK and
 * queues the first interstitial and rewarded requests; a later show uses what has loaded by then.
 * Interstitials are renewed by a delayed request at each show attempt, rewarded videos by their
 * closed and failed events, and a banner is built anew at each show. The calls that build, load or
 * connect ads run inside guarded(), so a standard exception from them ends in the log and not in
 * the caller.
 */
#include "ads/AdmobAds.h"

#include <exception>

#include "ads/AdManager.h"
#include "ads/Statistics.h"
#include "platform/adsdk/AdsSdk.h"
#include "platform/device/DebugLog.h"
#include "platform/device/DeviceId.h"
#include "platform/storage/StoredSettings.h"
#include "toolkit/Code.h"

namespace gc {

namespace {

constexpr const char* kTestAppId = "ca-app-pub-3940256099942544~3347511713";
constexpr const char* kTestBannerId = "ca-app-pub-3940256099942544/6300978111";
constexpr const char* kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";
constexpr const char* kTestRewardedId = "ca-app-pub-3940256099942544/5224354917";
constexpr float kRequestDelay = 1.0f;

// An SDK call that may raise: its message goes to the log and the operation ends there.
template <class Call>
void guarded(Call call) {
    // Whatever the call had done before it raised stays done: when loadAd() raises in
    // RequestInterstitial(), the new ad is already in place but its handlers are not set. Only
    // exceptions derived from std::exception stop here.
    try {
        call();
    } catch (const std::exception& e) {
        DebugLog::write(e.what());
    }
}

// The code is a plain number from the scene, so one outside the enumeration, such as -1, falls
// back to Top.
AdPosition presetPosition(int code) {
    return code >= 0 && code <= static_cast<int>(AdPosition::Center) ? static_cast<AdPosition>(code)
                                                                     : AdPosition::Top;
}

}  // namespace

AdmobAds::~AdmobAds() {
    // Events of ads still under way must not reach an adapter that is gone.
    if (bannerView)
        bannerView->events() = {};
    if (interstitial)
        interstitial->events() = {};
    // The rewarded ad is shared and not owned by this adapter, so only the listeners registered
    // under this object are removed.
    RewardedVideoAd::instance().disconnect(this);
}

void AdmobAds::Initialize() {
    // Must come before the checks below: the test ids fill empty fields, so both requests are
    // queued even when no ids were set.
    if (AdManager::o && AdManager::o->testAds)
        TestingAdsEnabled();
    guarded([] { AdsSdk::initialize([] {}); });
    if (!ios.interstitialID.empty() || !android.interstitialID.empty())
        requestLater(&AdmobAds::RequestInterstitial);
    if (!ios.rewardedID.empty() || !android.rewardedID.empty())
        requestLater(&AdmobAds::RequestRewardVideo);
}

// Without an ad manager there is nothing to run the wait on, and the request is dropped.
void AdmobAds::requestLater(void (AdmobAds::*request)()) {
    if (AdManager::o)
        Code::WaitAndCall(*AdManager::o, kRequestDelay, [this, request] { (this->*request)(); });
}

// The handlers go in by position: loaded, failed, opened, closed. Banner and interstitial share
// them, so the log lines do not tell which of the two an event belongs to.
AdEvents AdmobAds::sharedHandlers() {
    return {[this] { HandleOnAdLoaded(); },
            [this](const std::string& message) { HandleOnAdFailedToLoad(message); },
            [this] { HandleOnAdOpened(); }, [this] { HandleOnAdClosed(); }};
}

void AdmobAds::TestingAdsEnabled() {
    appID = kTestAppId;
    for (AdObj* ids : {&ios, &android}) {
        ids->bannerID = kTestBannerId;
        ids->interstitialID = kTestInterstitialId;
        ids->rewardedID = kTestRewardedId;
    }
}

void AdmobAds::RequestBanner() {
    guarded([this] {
        const std::string& id = android.bannerID;
        const AdSize size = AdsSdk::anchoredAdaptiveBannerSize(AdSize::kFullWidth);
        // Custom coordinates win over the preset position and lose their fraction: 10.9 becomes
        // 10.
        bannerView =
            customBannerPositionEnabled
                ? std::make_shared<BannerView>(id, size, static_cast<int>(customBannerPosition.x),
                                               static_cast<int>(customBannerPosition.y))
                : std::make_shared<BannerView>(id, size, presetPosition(bannerAdsPosition));
        bannerView->loadAd(AdRequest{});
        bannerView->events() = sharedHandlers();
    });
}

void AdmobAds::ShowBanner() {
    RequestBanner();
    // If building the new view raised, this is still the earlier one, or null when there was none.
    if (bannerView)
        bannerView->show();
}

void AdmobAds::HideBanner() {
    if (bannerView)
        bannerView->hide();
}

void AdmobAds::DestroyBanner() {
    if (bannerView)
        bannerView->destroy();
}

void AdmobAds::RequestInterstitial() {
    DebugLog::write("requesting interstitial");
    guarded([this] {
        interstitial = std::make_shared<InterstitialAd>(android.interstitialID);
        interstitial->loadAd(AdRequest{});
        interstitial->events() = sharedHandlers();
    });
}

// The next request is queued before the outcome is known, so an attempt that finds nothing loaded
// still leads to a fresh ad. Three attempts with one show add three to AdmobTry and one to
// AdmobShown.
bool AdmobAds::ShowInterstitial() {
    Statistics::Increment(Stat::AdmobTry);
    requestLater(&AdmobAds::RequestInterstitial);
    // The SDK shows nothing over another full-screen ad, and that is no show to count.
    if (interstitial && interstitial->isLoaded() && interstitial->show()) {
        Statistics::Increment(Stat::AdmobShown);
        return true;
    }
    return false;
}

void AdmobAds::RequestRewardVideo() {
    DebugLog::write("requesting reward video");
    guarded([this] {
        // Set only here, so until the first request has run ShowRewarded() finds null and answers
        // false.
        adReward = &RewardedVideoAd::instance();
        // The shared ad keeps its listeners for good: a second set would double every event.
        if (!adReward->connected(this)) {
            adReward->connect(this, {[this] { HandleRewardBasedVideoLoaded(); },
                                     [this](const std::string& message) {
                                         HandleRewardBasedVideoFailedToLoad(message);
                                     },
                                     [this] { HandleRewardBasedVideoOpened(); },
                                     [this] { HandleRewardBasedVideoStarted(); },
                                     [this] { HandleRewardBasedVideoRewarded(); },
                                     [this] { HandleRewardBasedVideoClosed(); },
                                     [this] { HandleRewardBasedVideoLeftApplication(); }});
        }
        adReward->loadAd(AdRequest{DeviceId::current()}, android.rewardedID);
    });
}

bool AdmobAds::ShowRewarded() {
    return adReward && adReward->isLoaded() && adReward->show();
}

void AdmobAds::LoadFromStoredSettings() {
    const StoredSettings& s = StoredSettings::current();
    // Each current value is passed as the default, so what the scene set serves where nothing is
    // stored.
    priority = s.getInt("AdmobPriority", priority);
    appID = s.getString("AdmobAppID", appID);
    ios.bannerID = s.getString("AdmobIosBannerID", ios.bannerID);
    ios.interstitialID = s.getString("AdmobIosInterstitialID", ios.interstitialID);
    ios.rewardedID = s.getString("AdmobIosRewardedID", ios.rewardedID);
    android.bannerID = s.getString("AdmobAndroidBannerID", android.bannerID);
    android.interstitialID = s.getString("AdmobAndroidInterstitialID", android.interstitialID);
    android.rewardedID = s.getString("AdmobAndroidRewardedID", android.rewardedID);
}

void AdmobAds::SaveToStoredSettings() {
    // The keys must match those in LoadFromStoredSettings(), or a saved value is not found again.
    StoredSettings& s = StoredSettings::current();
    s.setInt("AdmobPriority", priority);
    s.setString("AdmobAppID", appID);
    s.setString("AdmobIosBannerID", ios.bannerID);
    s.setString("AdmobIosInterstitialID", ios.interstitialID);
    s.setString("AdmobIosRewardedID", ios.rewardedID);
    s.setString("AdmobAndroidBannerID", android.bannerID);
    s.setString("AdmobAndroidInterstitialID", android.interstitialID);
    s.setString("AdmobAndroidRewardedID", android.rewardedID);
}

bool AdmobAds::coversScreen() const {
    // Asks the SDK directly and keeps no flag of its own from the opened and closed handlers.
    return AdsSdk::covering();
}

void AdmobAds::HandleOnAdLoaded() {
    DebugLog::write("HandleAdLoaded event received");
}

void AdmobAds::HandleOnAdFailedToLoad(const std::string& message) {
    DebugLog::write("HandleFailedToReceiveAd event received with message: " + message);
}

void AdmobAds::HandleOnAdOpened() {
    DebugLog::write("HandleAdOpened event received");
}

void AdmobAds::HandleOnAdClosed() {
    DebugLog::write("HandleAdClosed event received");
}

void AdmobAds::HandleRewardBasedVideoLoaded() {
    DebugLog::write("HandleRewardBasedVideoLoaded event received");
}

void AdmobAds::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    RequestRewardVideo();
    DebugLog::write("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void AdmobAds::HandleRewardBasedVideoOpened() {
    DebugLog::write("HandleRewardBasedVideoOpened event received");
}

void AdmobAds::HandleRewardBasedVideoStarted() {
    DebugLog::write("HandleRewardBasedVideoStarted event received");
}

void AdmobAds::HandleRewardBasedVideoRewarded() {
    if (AdManager::o)
        AdManager::o->OnRewarded();
    DebugLog::write("admob rewarded");
}

void AdmobAds::HandleRewardBasedVideoClosed() {
    // ShowRewarded() requests nothing itself, so the next video is fetched here. The listeners are
    // still connected and are not added twice.
    RequestRewardVideo();
    DebugLog::write("HandleRewardBasedVideoClosed event received");
}

void AdmobAds::HandleRewardBasedVideoLeftApplication() {
    DebugLog::write("HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace gc
