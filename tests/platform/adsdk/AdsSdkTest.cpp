/*
 * Checks when the ad SDK answers and what it answers, on a clock moved in 0.1 s frames with a pump
 * after each. Loads and shows return at once, and their events reach the callbacks in later pumps,
 * where the tests note them in a journal and compare the order. The SDK's settings are global: the
 * fixture installs its own and puts the defaults back, and a test that alters sdk has to call
 * configure again for the change to count.
 */
#include "platform/adsdk/AdsSdk.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/RewardedVideoAd.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"

namespace gc::test {
namespace {

using Journal = std::vector<std::string>;

// The SDK on the game clock, advanced frame by frame as the engine does.
class AdsSdkTest : public ::testing::Test {
  protected:
    AdsSdkTest() {
        Time::reset();
        DebugLog::setSink(nullptr);
        // A load is answered half a second after it is asked for, which is why the tests run 0.6 s
        // before they look.
        sdk.latencySeconds = 0.5f;
        sdk.fullScreenSeconds = 1.0f;
        AdsSdk::configure(sdk);
    }
    // Settings and log sink outlive the fixture, so both are put back for whichever test runs
    // next.
    ~AdsSdkTest() override {
        AdsSdk::configure({});
        DebugLog::setSink(&std::cerr);
    }
    void run(float seconds) {
        // The slack keeps rounding in the summed steps from adding a frame to a short run: 0.3 s
        // gives steps at 0, 0.1 and 0.2.
        for (float t = 0; t < seconds - 1e-4f; t += 0.1f) {
            Time::beginFrame(0.1f);
            AdsSdk::pump();
        }
    }
    // The callbacks hold a reference to the journal, so it must outlive the ad; declare it before
    // the ad.
    AdEvents journalling(Journal& journal) {
        return {[&journal] { journal.push_back("loaded"); },
                [&journal](const std::string& m) { journal.push_back("failed: " + m); },
                [&journal] { journal.push_back("opening"); },
                [&journal] { journal.push_back("closed"); }};
    }
    AdsSdkSettings sdk;
};

TEST_F(AdsSdkTest, EventsArriveAtALaterPumpNeverInsideTheCall) {
    Journal journal;
    bool initialised = false;
    AdsSdk::initialize([&] { initialised = true; });
    InterstitialAd ad("ca-app-pub-1/2");
    ad.events() = journalling(journal);
    ad.loadAd({});
    EXPECT_FALSE(initialised);
    EXPECT_TRUE(journal.empty());
    run(0.1f);
    EXPECT_TRUE(initialised);
    // At 0.4 s the load is still under way; the next run takes it to 0.6 s, past the latency.
    run(0.3f);
    EXPECT_TRUE(journal.empty());
    run(0.2f);
    EXPECT_EQ(journal, Journal{"loaded"});
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    // The cover counts from the call itself, although the opening event waits for the next pump.
    // The ad is spent just as early.
    EXPECT_TRUE(AdsSdk::covering());
    EXPECT_EQ(journal, Journal{"loaded"});
    EXPECT_FALSE(ad.isLoaded());
    run(0.1f);
    EXPECT_EQ(journal, (Journal{"loaded", "opening"}));
    run(1.0f);
    EXPECT_EQ(journal, (Journal{"loaded", "opening", "closed"}));
    EXPECT_FALSE(AdsSdk::covering());
}

TEST_F(AdsSdkTest, FillRateAndIdentifierDecideTheLoad) {
    struct Case {
        double fillRate;
        std::string id;
        const char* event;
    };
    const Case cases[] = {
        {1.0, "ca-app-pub-1/2", "loaded"},
        {0.0, "ca-app-pub-1/2", "failed: No fill"},
        {0.0, "ca-app-pub-3940256099942544/1033173712", "failed: No fill"},
        {1.0, "", "failed: Invalid ad unit identifier"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " at " + std::to_string(c.fillRate));
        sdk.fillRate = c.fillRate;
        AdsSdk::configure(sdk);
        Journal journal;
        InterstitialAd ad(c.id);
        ad.events() = journalling(journal);
        ad.loadAd({});
        run(0.6f);
        EXPECT_EQ(journal, Journal{c.event});
    }
    // An identifier with a space is refused by the constructor itself, before there is a load to
    // report on.
    EXPECT_THROW(InterstitialAd("two words"), AdsSdkError);
}

TEST_F(AdsSdkTest, TheSameSeedGivesTheSameFills) {
    const auto fills = [this](std::uint64_t seed) {
        sdk.fillRate = 0.5;
        sdk.seed = seed;
        // Configuring with a seed starts the sequence of fills afresh, so the second call with 11
        // can repeat the first.
        AdsSdk::configure(sdk);
        std::string out;
        for (int i = 0; i < 24; ++i) {
            Journal journal;
            InterstitialAd ad("ca-app-pub-1/2");
            ad.events() = journalling(journal);
            ad.loadAd({});
            run(0.6f);
            // at() throws if no event came, where an index would read past the end.
            out += journal.at(0) == "loaded" ? 'L' : '-';
        }
        return out;
    };
    const std::string first = fills(11);
    EXPECT_EQ(fills(11), first);
    // Both outcomes have to occur among the 24 loads; a string of one kind would match itself
    // whatever the seed did.
    EXPECT_NE(first.find('L'), std::string::npos);
    EXPECT_NE(first.find('-'), std::string::npos);
}

TEST_F(AdsSdkTest, RewardedRaisesStartedAndRewardedBeforeClosed) {
    Journal journal;
    RewardedVideoAd& ad = RewardedVideoAd::instance();
    // The text is captured by value because the callback outlives this call.
    const auto note = [&journal](const char* what) {
        return [&journal, what] { journal.push_back(what); };
    };
    ad.connect(this,
               {note("loaded"), [&journal](const std::string&) { journal.push_back("failed"); },
                note("opening"), note("started"), note("rewarded"), note("closed"), note("left")});
    ad.loadAd({"device"}, "ca-app-pub-1/5");
    run(0.6f);
    ASSERT_TRUE(ad.isLoaded());
    ad.show();
    run(1.2f);
    EXPECT_EQ(journal, (Journal{"loaded", "opening", "started", "rewarded", "closed"}));
    // The instance is shared between tests and its callbacks refer to the local journal, so they
    // must go before the journal does.
    ad.disconnect(this);
    EXPECT_EQ(ad.listenerCount(), 0u);
}

TEST_F(AdsSdkTest, CloseControlEndsTheCoverAtTheNextFrameAndASecondShowWaits) {
    // Zero means no end of its own: the ad is still up after 5 s and leaves only when it is
    // closed.
    sdk.fullScreenSeconds = 0;
    AdsSdk::configure(sdk);
    Journal first, second;
    InterstitialAd a("ca-app-pub-1/2"), b("ca-app-pub-1/3");
    a.events() = journalling(first);
    b.events() = journalling(second);
    a.loadAd({});
    b.loadAd({});
    run(0.6f);
    EXPECT_TRUE(a.show());
    // One ad covers the screen at a time. The refused one stays loaded and raises no opening
    // event.
    EXPECT_FALSE(b.show());
    EXPECT_TRUE(b.isLoaded());
    run(5.0f);
    EXPECT_TRUE(AdsSdk::covering());
    AdsSdk::closeFullScreen();
    EXPECT_TRUE(AdsSdk::covering());
    run(0.1f);
    EXPECT_FALSE(AdsSdk::covering());
    EXPECT_EQ(first, (Journal{"loaded", "opening", "closed"}));
    EXPECT_EQ(second, Journal{"loaded"});
}

// Whether a request of that format made now loads, once its latency has run.
bool fills(AdFormat format) {
    std::optional<bool> loaded;
    AdsSdk::load(format, "ca-app-pub-1/2", {},
                 {[&loaded] { loaded = true; }, [&loaded](const std::string&) { loaded = false; }});
    // Six frames outlast the 0.5 s latency. The loop stops at the answer, so a request moves the
    // clock by about half a second, and no answer counts as no fill.
    for (int i = 0; i < 6 && !loaded; ++i) {
        Time::beginFrame(0.1f);
        AdsSdk::pump();
    }
    return loaded.value_or(false);
}

TEST_F(AdsSdkTest, PacedInterstitialsFillAfterAHoldOffAndThenOnlyAsOftenAsTheSpacing) {
    sdk.paceInterstitials = true;
    sdk.interstitialHoldOffSeconds = 60;
    sdk.interstitialSpacingSeconds = 180;
    AdsSdk::configure(sdk);
    EXPECT_FALSE(fills(AdFormat::Interstitial));
    EXPECT_TRUE(fills(AdFormat::Banner));
    EXPECT_TRUE(fills(AdFormat::Rewarded));
    // The paused game's clock stands still, and so does the hold-off.
    Time::setTimeScale(0);
    run(100);
    EXPECT_FALSE(fills(AdFormat::Interstitial));
    Time::setTimeScale(1);
    run(58);  // 59.5 s of play, counting the requests so far
    EXPECT_FALSE(fills(AdFormat::Interstitial));
    // The refused request took half a second of its own, so the next one asks at 59.5 + 0.5 + 0.2
    // = 60.2 s, past the hold-off of 60.
    run(0.2f);
    EXPECT_TRUE(fills(AdFormat::Interstitial));

    // A loaded interstitial not yet shown holds nothing back; a shown one starts the spacing.
    Journal journal;
    InterstitialAd ad("ca-app-pub-1/3");
    ad.events() = journalling(journal);
    ad.loadAd({});
    run(10);
    // The request before left the clock at 60.7 s; ten seconds and this one bring it to 71.2 s,
    // when the ad is shown.
    EXPECT_TRUE(fills(AdFormat::Interstitial));
    ASSERT_TRUE(ad.isLoaded());
    ad.show();  // at 71.2 s: the next may fill from 251.2 s
    run(1);
    // Asked at 72.2 s and answered at 72.7 s; 178 s more give the 250.7 s below.
    EXPECT_FALSE(fills(AdFormat::Interstitial));
    run(178);  // asked at 250.7 s
    EXPECT_FALSE(fills(AdFormat::Interstitial));
    EXPECT_TRUE(fills(AdFormat::Banner));
    // The refused interstitial and the banner took half a second each, so the last request asks at
    // 252.2 s, one second past the limit.
    run(0.5f);
    EXPECT_TRUE(fills(AdFormat::Interstitial));
}

TEST_F(AdsSdkTest, UnpacedInterstitialsFillFromTheStart) {
    EXPECT_TRUE(fills(AdFormat::Interstitial));
    InterstitialAd ad("ca-app-pub-1/3");
    ad.loadAd({});
    run(0.6f);
    ad.show();
    // Asked while the first ad still covers the screen: without pacing, a shown ad starts no
    // spacing.
    EXPECT_TRUE(fills(AdFormat::Interstitial));
}

TEST_F(AdsSdkTest, AdaptiveBannerSpansTheScreen) {
    const AdSize full = AdsSdk::anchoredAdaptiveBannerSize(AdSize::kFullWidth);
    EXPECT_EQ(full.width, sdk.screenWidth);
    EXPECT_GE(full.height, 50);
    EXPECT_LE(full.height, 90);
    EXPECT_EQ(AdsSdk::anchoredAdaptiveBannerSize(320).width, 320);
}

}  // namespace
}  // namespace gc::test
