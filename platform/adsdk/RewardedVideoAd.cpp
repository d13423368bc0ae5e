/*
 * Runs the process's single rewarded ad and passes its load and show events to the connected
 * listeners. Loads and shows remember the generation they began in, and forget() raises it, so
 * callbacks from before a reset find a mismatch and do nothing. A successful show uses up the
 * loaded ad, and the next one needs another loadAd().
 */
#include "platform/adsdk/RewardedVideoAd.h"

#include <algorithm>

#include "platform/adsdk/AdsSdk.h"

namespace gc {

RewardedVideoAd& RewardedVideoAd::instance() {
    // Lives until the process exits, which is why the SDK callbacks can hold a plain this.
    static RewardedVideoAd ad;
    return ad;
}

template <class Member, class... Args>
void RewardedVideoAd::raise(Member member, const Args&... args) const {
    // Copied: a handler may connect or disconnect.
    const auto listeners = listeners_;
    // A listener disconnected by an earlier handler is still called in this round; one connected
    // meanwhile waits for the next event.
    for (const auto& [owner, events] : listeners)
        if (events.*member)
            (events.*member)(args...);
}

void RewardedVideoAd::connect(const void* owner, RewardedEvents events) {
    // Connecting an owner twice adds a second entry, so it hears each event twice; disconnect()
    // removes both.
    listeners_.emplace_back(owner, std::move(events));
}

bool RewardedVideoAd::connected(const void* owner) const {
    return std::any_of(listeners_.begin(), listeners_.end(),
                       [owner](const auto& l) { return l.first == owner; });
}

void RewardedVideoAd::disconnect(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

void RewardedVideoAd::loadAd(const AdRequest& request, const std::string& adUnitId) {
    AdsSdk::checkIdentifier(adUnitId);
    const unsigned generation = generation_;
    AdsSdk::load(AdFormat::Rewarded, adUnitId, request,
                 {[this, generation] {
                      if (generation != generation_)
                          return;
                      loaded_ = true;
                      raise(&RewardedEvents::loaded);
                  },
                  [this, generation](const std::string& message) {
                      if (generation == generation_)
                          raise(&RewardedEvents::failedToLoad, message);
                  }});
}

bool RewardedVideoAd::show() {
    if (!loaded_)
        return false;
    const unsigned generation = generation_;
    auto ifCurrent = [this, generation](auto member) {
        return [this, generation, member] {
            if (generation == generation_)
                raise(member);
        };
    };
    if (AdsSdk::showFullScreen(
            {AdFormat::Rewarded, "rewarded video", ifCurrent(&RewardedEvents::opening),
             ifCurrent(&RewardedEvents::started), ifCurrent(&RewardedEvents::rewarded),
             ifCurrent(&RewardedEvents::closed)}))
        loaded_ = false;
    // loaded_ was true on entry, so its having been cleared is what reports success.
    return !loaded_;
}

void RewardedVideoAd::forget() {
    RewardedVideoAd& ad = instance();
    ad.listeners_.clear();
    ad.loaded_ = false;
    // A load begun at generation 0 finds 1 here when it ends, and is dropped.
    ++ad.generation_;
}

}  // namespace gc
