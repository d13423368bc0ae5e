/*
 * Loads one full-screen ad and shows it at most once. Load callbacks hold the shared state weakly,
 * so dropping the ad silences a pending load, while show callbacks hold it strongly, so opening
 * and closed still reach the game. A successful show sets shown for good, after which isLoaded()
 * stays false even if another load succeeds.
 */
#include "platform/adsdk/InterstitialAd.h"

#include "platform/adsdk/AdsSdk.h"

namespace gc {

InterstitialAd::InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {
    AdsSdk::checkIdentifier(adUnitId_);
}

void InterstitialAd::loadAd(const AdRequest& request) {
    // Holding the state strongly here would keep it, and the game's handlers, alive until the load
    // ended.
    std::weak_ptr<State> weak = state_;
    AdsSdk::load(AdFormat::Interstitial, adUnitId_, request,
                 {[weak] {
                      if (auto s = weak.lock()) {
                          s->loaded = true;
                          if (s->events.loaded)
                              s->events.loaded();
                      }
                  },
                  [weak](const std::string& message) {
                      if (auto s = weak.lock(); s && s->events.failedToLoad)
                          s->events.failedToLoad(message);
                  }});
}

bool InterstitialAd::show() {
    if (!isLoaded())
        return false;
    // The events belong to the show even if the game lets go of the ad meanwhile.
    std::shared_ptr<State> s = state_;
    // The two empty callbacks are the started and rewarded slots, which an interstitial has no
    // events for. A refused show leaves shown false, so the loaded ad can be tried again.
    if (AdsSdk::showFullScreen({AdFormat::Interstitial,
                                "interstitial " + adUnitId_,
                                [s] {
                                    if (s->events.opening)
                                        s->events.opening();
                                },
                                {},
                                {},
                                [s] {
                                    if (s->events.closed)
                                        s->events.closed();
                                }}))
        s->shown = true;
    return s->shown;
}

}  // namespace gc
