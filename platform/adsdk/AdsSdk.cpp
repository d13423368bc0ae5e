/*
 * Simulates ad loading and full-screen display with a queue of timed callbacks. Requests and shows
 * decide their outcome at once but post the events, and pump runs those that are due, so a handler
 * isn't entered from within the call that caused it. One cover at a time may hold the screen; its
 * timer and the close control both end in uncover. Delays run on real time, while the interstitial
 * cap counts game time.
 */
#include "platform/adsdk/AdsSdk.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/adsdk/RewardedVideoAd.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"

namespace gc {

namespace {
constexpr const char* kTestPublisher = "ca-app-pub-3940256099942544";
}

void AdsSdk::configure(const AdsSdkSettings& settings) {
    settings_ = settings;
    random_.seed(settings.seed);
    // Events queued under the old settings are dropped, so a load begun before the call doesn't
    // report afterwards.
    pending_.clear();
    initialized_ = false;
    covering_ = false;
    cover_ = {};
    configuredAt_ = Time::time();
    lastInterstitialShownAt_.reset();
    RewardedVideoAd::forget();
}

void AdsSdk::initialize(std::function<void()> onComplete) {
    post(0, [onComplete = std::move(onComplete)] {
        initialized_ = true;
        if (onComplete)
            onComplete();
    });
}

void AdsSdk::post(double delay, std::function<void()> run) {
    // The running number keeps events with the same due time in the order they were posted.
    pending_.push_back({Time::realTime() + delay, posted_++, std::move(run)});
}

void AdsSdk::pump() {
    const double now = Time::realTime();
    std::vector<Pending> due;
    auto notDue = std::stable_partition(pending_.begin(), pending_.end(),
                                        [now](const Pending& p) { return p.due <= now; });
    // Due events leave the queue before any of them runs, because a handler may post more and so
    // reallocate pending_. What it posts, even with no delay, waits for the next pump.
    std::move(pending_.begin(), notDue, std::back_inserter(due));
    pending_.erase(pending_.begin(), notDue);
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (Pending& p : due)
        p.run();
}

AdSize AdsSdk::anchoredAdaptiveBannerSize(int width) {
    if (width == AdSize::kFullWidth || width > settings_.screenWidth)
        width = settings_.screenWidth;
    // A phone's adaptive banner is 50 to 90 high, more on taller screens.
    return {std::max(width, 0), std::clamp(settings_.screenHeight / 8, 50, 90)};
}

bool AdsSdk::isTestIdentifier(const std::string& adUnitId) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    return adUnitId.rfind(kTestPublisher, 0) == 0;
}

void AdsSdk::checkIdentifier(const std::string& adUnitId) {
    // The unsigned type matters: isgraph is undefined for negative values, which a plain char may
    // hold. Spaces and control characters are refused, and an empty identifier passes, since load
    // answers that one itself.
    for (unsigned char c : adUnitId)
        if (!std::isgraph(c))
            throw AdsSdkError("malformed ad unit identifier \"" + adUnitId + "\"");
}

double AdsSdk::interstitialWait() {
    if (!settings_.paceInterstitials)
        return 0;
    double from = configuredAt_ + settings_.interstitialHoldOffSeconds;
    // The later limit wins. Configured at 0 with a hold-off of 60 and a spacing of 180, an
    // interstitial shown at 100 blocks fills until 280, so a request at 130 has 150 left.
    if (lastInterstitialShownAt_)
        from = std::max(from, *lastInterstitialShownAt_ + settings_.interstitialSpacingSeconds);
    return std::max(0.0, from - Time::time());
}

void AdsSdk::load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                  LoadOutcome outcome) {
    const double latency = settings_.latencySeconds;
    // Answered before the random draw, so an empty identifier doesn't shift the fills of later
    // requests.
    if (adUnitId.empty()) {
        post(latency, [failed = std::move(outcome.failed)] {
            if (failed)
                failed("Invalid ad unit identifier");
        });
        return;
    }
    // One draw a request, in request order, so a seed replays the same fills.
    bool fill = std::uniform_real_distribution<double>(0.0, 1.0)(random_) < settings_.fillRate;
    // The cap is applied after the draw, so turning pacing on changes the outcome but not the
    // random sequence.
    if (fill && format == AdFormat::Interstitial) {
        if (const double wait = interstitialWait(); wait > 0) {
            fill = false;
            DebugLog::write("ads SDK: no interstitial for " + adUnitId + " for " +
                            std::to_string(static_cast<int>(std::ceil(wait))) + " s more (paced)");
        }
    }
    const bool test = isTestIdentifier(adUnitId) || request.testDevice.has_value();
    if (fill)
        post(latency, [adUnitId, test, loaded = std::move(outcome.loaded)] {
            DebugLog::write("ads SDK: " + std::string(test ? "test ad" : "ad") + " loaded for " +
                            adUnitId);
            if (loaded)
                loaded();
        });
    else
        post(latency, [failed = std::move(outcome.failed)] {
            if (failed)
                failed("No fill");
        });
}

bool AdsSdk::showFullScreen(FullScreenShow show) {
    if (covering_) {
        DebugLog::write("ads SDK: " + show.what + " not shown, another ad covers the screen");
        return false;
    }
    covering_ = true;
    if (show.format == AdFormat::Interstitial)
        lastInterstitialShownAt_ = Time::time();
    // A fresh number for each cover lets a late close event tell whether its own ad is still up.
    const std::uint64_t id = ++coverId_;
    cover_ = std::move(show);
    DebugLog::write("ads SDK: showing " + cover_.what);
    // The handlers are copied because cover_ may have been emptied or replaced by the time the
    // event runs.
    post(0, [opening = cover_.opening, afterOpening = cover_.afterOpening] {
        if (opening)
            opening();
        if (afterOpening)
            afterOpening();
    });
    if (settings_.fullScreenSeconds > 0)
        post(settings_.fullScreenSeconds, [id] {
            // If the close control came first, the screen is free or holds a newer ad, and this
            // timer must leave that one alone.
            if (covering_ && coverId_ == id)
                uncover();
        });
    return true;
}

void AdsSdk::closeFullScreen() {
    if (!covering_)
        return;
    // The close control is pressed inside the frame's input; the game hears of it next frame.
    const std::uint64_t id = coverId_;
    post(0, [id] {
        if (covering_ && coverId_ == id)
            uncover();
    });
}

void AdsSdk::uncover() {
    covering_ = false;
    // The cover is released and its handlers moved out before any of them runs, so a closed
    // handler can show another ad without being refused or overwriting the handlers in use.
    FullScreenShow show = std::exchange(cover_, {});
    DebugLog::write("ads SDK: closed " + show.what);
    if (show.beforeClosing)
        show.beforeClosing();
    if (show.closed)
        show.closed();
}

}  // namespace gc
