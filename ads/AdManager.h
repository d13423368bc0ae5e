#pragma once

#include <optional>
#include <vector>

#include "ads/Ad.h"
#include "ads/AdmobAds.h"
#include "ads/CustomAds.h"
#include "ads/IAd.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;

// The one ad manager of the process: it orders the networks by priority and passes each
// request down that order until a network shows an ad. It outlives every scene load.
class AdManager : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    bool testAds = false;
    AdmobAds admob;
    CustomAds customAd;
    std::vector<IAd*> allAdList;
    // The default order, best first.
    std::vector<Ad> myAdList;
    static inline Ref<AdManager> o;

    void Initialize();

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowBanner(Ad ad);
    void HideBanner(Ad ad);
    void DestroyBanner(Ad ad);

    // One full-screen ad at a time: while one is on screen, and for a while after it closed,
    // these show nothing.
    void ShowInterstitial();
    void ShowInterstitial(std::vector<Ad> ads);
    void ShowRewarded();
    void ShowRewarded(std::vector<Ad> ads);
    // Called by a network when a reward was earned; this game grants none.
    void OnRewarded() {}

  protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;

  private:
    // Real seconds after a full-screen ad closed before another may show: two back to back,
    // as a tap on Next level and the new level's start would ask for, are one long wait to a
    // player, paused or not.
    static constexpr double kFullScreenGap = 2.0;
    // Notes when the full-screen ad last seen on screen went.
    void watchFullScreen();
    bool fullScreenTooSoon();
    void showInterstitialChain(const std::vector<Ad>& ads);

    IAd* GetAd(Ad ad) const;
    // The network for `ad` when it may take interstitial and rewarded requests.
    IAd* switchedOn(Ad ad) const;
    bool isTheManager() const { return o.get() == this; }

    bool fullScreenOnScreen_ = false;
    std::optional<double> fullScreenClosedAt_;
};

}  // namespace gc
