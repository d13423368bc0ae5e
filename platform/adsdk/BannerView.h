#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/adsdk/AdEvents.h"
#include "platform/adsdk/AdRequest.h"

namespace gc {

// A banner on top of the game, at a preset place or at x, y screen pixels from the top-left.
class BannerView {
  public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    BannerView(std::string adUnitId, AdSize size, int x, int y);

    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvents& events() { return state_->events; }

    void loadAd(const AdRequest& request);
    void show();
    void hide();
    void destroy();

    bool loaded() const { return state_->loaded; }
    bool visible() const { return state_->visible && state_->loaded && !state_->destroyed; }
    bool destroyed() const { return state_->destroyed; }
    AdSize size() const { return size_; }
    int x() const { return x_; }
    int y() const { return y_; }

    // Every banner view there is, in the order they were made; a window draws the visible.
    static const std::vector<const BannerView*>& all() { return all_; }

  private:
    // What the SDK's pending events reach; they are dropped once the view is gone.
    struct State {
        AdEvents events;
        bool loaded = false;
        bool visible = true;
        bool destroyed = false;
    };
    void place(AdPosition position);
    void checkAlive() const;

    std::string adUnitId_;
    AdSize size_;
    int x_ = 0;
    int y_ = 0;
    std::shared_ptr<State> state_ = std::make_shared<State>();

    static inline std::vector<const BannerView*> all_;
};

}  // namespace gc
