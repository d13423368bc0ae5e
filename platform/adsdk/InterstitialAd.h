#pragma once

#include <memory>
#include <string>

#include "platform/adsdk/AdEvents.h"
#include "platform/adsdk/AdRequest.h"

namespace gc {

// One full-screen ad: it loads once and shows once.
class InterstitialAd {
  public:
    explicit InterstitialAd(std::string adUnitId);
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    AdEvents& events() { return state_->events; }

    void loadAd(const AdRequest& request);
    bool isLoaded() const { return state_->loaded && !state_->shown; }
    // Covers the screen; does nothing unless loaded, nor while another full-screen ad covers
    // it. Whether it now covers the screen.
    bool show();

  private:
    struct State {
        AdEvents events;
        bool loaded = false;
        bool shown = false;
    };
    std::string adUnitId_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace gc
