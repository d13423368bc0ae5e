/*
 * Places banners on the screen, keeps a process-wide list of them for drawing, and starts their ad
 * loads. A banner's flags and handlers sit in a shared state that the load callbacks hold only
 * weakly, so an answer may come after the view is gone. destroy() marks that state but leaves the
 * view listed; the destructor is what takes it off the list.
 */
#include "platform/adsdk/BannerView.h"

#include <algorithm>

#include "platform/adsdk/AdsSdk.h"

namespace gc {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size) {
    AdsSdk::checkIdentifier(adUnitId_);
    // Reads size_, already set by the initialiser list. The position is worked out once, so a
    // later change of the screen settings does not move the banner.
    place(position);
    all_.push_back(this);
}

BannerView::BannerView(std::string adUnitId, AdSize size, int x, int y)
    : adUnitId_(std::move(adUnitId)), size_(size), x_(x), y_(y) {
    AdsSdk::checkIdentifier(adUnitId_);
    all_.push_back(this);
}

BannerView::~BannerView() {
    std::erase(all_, this);
}

void BannerView::place(AdPosition position) {
    const AdsSdkSettings& screen = AdsSdk::settings();
    // The left edge of a banner flush right: a 320 wide banner on a 1080 wide screen gives 760,
    // and 380 when centred. Negative if the banner is wider than the screen.
    const int right = screen.screenWidth - size_.width;
    const int bottom = screen.screenHeight - size_.height;
    switch (position) {
        case AdPosition::Top:
            x_ = right / 2, y_ = 0;
            break;
        case AdPosition::Bottom:
            x_ = right / 2, y_ = bottom;
            break;
        case AdPosition::TopLeft:
            x_ = 0, y_ = 0;
            break;
        case AdPosition::TopRight:
            x_ = right, y_ = 0;
            break;
        case AdPosition::BottomLeft:
            x_ = 0, y_ = bottom;
            break;
        case AdPosition::BottomRight:
            x_ = right, y_ = bottom;
            break;
        case AdPosition::Center:
            x_ = right / 2, y_ = bottom / 2;
            break;
    }
}

void BannerView::checkAlive() const {
    if (state_->destroyed)
        throw AdsSdkError("the banner view for " + adUnitId_ + " was destroyed");
}

void BannerView::loadAd(const AdRequest& request) {
    checkAlive();
    std::weak_ptr<State> weak = state_;
    AdsSdk::load(AdFormat::Banner, adUnitId_, request,
                 {[weak] {
                      // A banner destroyed during the load stays unloaded and its handlers stay
                      // silent. The flag is set before the handler runs, so the handler already
                      // sees loaded() as true.
                      if (auto s = weak.lock(); s && !s->destroyed) {
                          s->loaded = true;
                          if (s->events.loaded)
                              s->events.loaded();
                      }
                  },
                  [weak](const std::string& message) {
                      if (auto s = weak.lock(); s && !s->destroyed && s->events.failedToLoad)
                          s->events.failedToLoad(message);
                  }});
}

void BannerView::show() {
    // After destroy() this is silently ignored, whereas loadAd() throws.
    if (!state_->destroyed)
        state_->visible = true;
}

void BannerView::hide() {
    state_->visible = false;
}

void BannerView::destroy() {
    state_->destroyed = true;
}

}  // namespace gc
