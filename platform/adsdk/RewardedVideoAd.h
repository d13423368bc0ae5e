#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/adsdk/AdEvents.h"
#include "platform/adsdk/AdRequest.h"

namespace gc {

// The one rewarded-video ad of the process. It outlives every request, and so do the
// listeners attached to it: each listener hears every event until it is disconnected.
class RewardedVideoAd {
  public:
    static RewardedVideoAd& instance();

    void connect(const void* owner, RewardedEvents events);
    void disconnect(const void* owner);
    bool connected(const void* owner) const;
    std::size_t listenerCount() const { return listeners_.size(); }

    void loadAd(const AdRequest& request, const std::string& adUnitId);
    bool isLoaded() const { return loaded_; }
    // Covers the screen; does nothing unless loaded, nor while another full-screen ad covers
    // it. Whether it now covers the screen.
    bool show();

    // Drops the loaded ad, the listeners and any load under way; for a fresh SDK.
    static void forget();

  private:
    RewardedVideoAd() = default;
    // Every listener's handler of one kind, called in the order they connected.
    template <class Member, class... Args>
    void raise(Member member, const Args&... args) const;

    std::vector<std::pair<const void*, RewardedEvents>> listeners_;
    bool loaded_ = false;
    unsigned generation_ = 0;
};

}  // namespace gc
