#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "ads/AdObj.h"
#include "ads/IAd.h"
#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/RewardedVideoAd.h"

namespace gc {

// The mobile ads SDK's network. Interstitials and rewarded videos are requested ahead of time,
// so a show is answered at once from an ad that has loaded, and the next one is requested on
// its own.
class AdmobAds : public IAd {
  public:
    AdmobAds() = default;
    AdmobAds(const AdmobAds&) = delete;
    AdmobAds& operator=(const AdmobAds&) = delete;
    ~AdmobAds() override;

    std::string appID;
    AdObj ios;
    AdObj android;
    bool customBannerPositionEnabled = false;
    glm::vec2 customBannerPosition{0.0f};
    // 0 top, 1 bottom, 2 top left, 3 top right, 4 bottom left, 5 bottom right, 6 centre.
    int bannerAdsPosition = 0;

    std::shared_ptr<BannerView> bannerView;
    std::shared_ptr<InterstitialAd> interstitial;
    RewardedVideoAd* adReward = nullptr;

    void Initialize() override;
    void ShowBanner() override;
    void HideBanner() override;
    void DestroyBanner() override;
    bool ShowInterstitial() override;
    bool ShowRewarded() override;
    void LoadFromStoredSettings() override;
    void SaveToStoredSettings() override;
    bool coversScreen() const override;

    void RequestBanner();
    void TestingAdsEnabled();

    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const std::string& message);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();

  private:
    void RequestInterstitial();
    void RequestRewardVideo();
    // Runs `request` after a second of game time on the ad manager, which outlives scene loads.
    void requestLater(void (AdmobAds::*request)());
    AdEvents sharedHandlers();
};

template <>
struct RecordDescription<AdmobAds> {
    static void describe(FieldsBuilder<AdmobAds>& b) {
        describeNetworkFields(b);
        b.field("appID", &AdmobAds::appID);
        b.field("ios", &AdmobAds::ios);
        b.field("android", &AdmobAds::android);
        b.field("customBannerPositionEnabled", &AdmobAds::customBannerPositionEnabled);
        b.field("customBannerPosition", &AdmobAds::customBannerPosition);
        b.field("bannerAdsPosition", &AdmobAds::bannerAdsPosition);
    }
};

}  // namespace gc
