#pragma once

#include <type_traits>

#include "ads/Ad.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

// An ad network as the ad manager sees it. Every operation does nothing (or shows nothing)
// unless the network overrides it.
class IAd {
  public:
    virtual ~IAd() = default;

    Ad type = Ad::Admob;
    // Smaller is asked earlier; below 1 the network is off for start-up, interstitials and
    // rewarded ads.
    int priority = 0;

    virtual void Initialize() {}
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    virtual void DestroyBanner() {}
    // Whether an ad was shown.
    virtual bool ShowInterstitial() { return false; }
    virtual bool ShowRewarded() { return false; }
    virtual void LoadFromStoredSettings() {}
    virtual void SaveToStoredSettings() {}
    // Whether a full-screen ad of this network is on screen now.
    virtual bool coversScreen() const { return false; }
};

// The scene writes a network's type and priority inside the ad manager.
template <class Network>
requires std::is_base_of_v<IAd, Network>
void describeNetworkFields(FieldsBuilder<Network>& b) {
    b.template field<Ad>("type", &Network::type);
    b.template field<int>("priority", &Network::priority);
}

}  // namespace gc
