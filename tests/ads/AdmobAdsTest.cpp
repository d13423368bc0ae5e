/*
 * Drives the AdMob adapter through a real ad manager and engine, with a simulated SDK stepped as
 * an engine stage. Each test sets identifiers, lets frames pass and reads the outcome from three
 * places: the debug log, the stored counters and the adapter's own ad objects. Timing matters
 * throughout, since requests wait about a second, loads answer half a second later and a
 * full-screen ad lasts two seconds. Log, clock, SDK settings and the manager pointer are
 * process-wide, so the fixture sets them before each test.
 */
#include "ads/AdmobAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "ads/AdManager.h"
#include "ads/Statistics.h"
#include "platform/adsdk/AdsSdkStage.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/device/DebugLog.h"
#include "tests/ads/SettingsFixture.h"

namespace gc::test {
namespace {

constexpr float kDt = 0.1f;

// The ad manager on its own object with the SDK adapter alone switched on, the SDK answering
// after half a second as in the game.
class AdmobAdsTest : public SettingsFixture {
  protected:
    // A fill rate of 1 makes each well-formed request succeed, so a failure in a test comes from
    // what that test changed. The log is emptied because tests count its lines from zero.
    AdmobAdsTest() {
        Time::reset();
        DebugLog::setSink(nullptr);
        DebugLog::clear();
        AdsSdkSettings sdk;
        sdk.fillRate = 1.0;
        sdk.fullScreenSeconds = 2.0f;
        AdsSdk::configure(sdk);
        engine.addStage(stage);
    }
    // The engine member dies after this body, so the static manager pointer is cleared first and
    // can't reach the next test.
    ~AdmobAdsTest() override {
        AdManager::o = nullptr;
        DebugLog::setSink(&std::cerr);
    }

    // Set-up as the scene would give it; the manager starts at the first frame.
    AdManager& start(const std::string& interstitialId, const std::string& rewardedId,
                     bool testAds = false) {
        // The fields must be filled before the frame below, because that frame starts the manager,
        // which then works from them. That frame also counts as the first 0.1 s of every timing in
        // the tests.
        AdManager& m = engine.createObject("AdManager").addComponent<AdManager>();
        m.testAds = testAds;
        m.admob.type = Ad::Admob;
        m.admob.priority = 1;
        m.admob.android.interstitialID = interstitialId;
        m.admob.android.rewardedID = rewardedId;
        m.customAd.type = Ad::CustumAd;
        engine.frame(kDt);
        return m;
    }
    // Rounds up to whole frames: 1.05 s runs 11 of them, 1.1 s in all. The small margin keeps the
    // rounding error of repeated 0.1f additions from adding a frame when the time is already a
    // whole multiple.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += kDt)
            engine.frame(kDt);
    }
    // Counts whole-line matches only, so a line with extra text after the wanted words is not
    // counted.
    static long logged(const std::string& line) {
        const auto lines = DebugLog::lines();
        return std::count(lines.begin(), lines.end(), line);
    }

    // Declared before the engine, which is therefore destroyed first and never outlives the stage
    // it was given.
    AdsSdkStage stage;
    Engine engine;
};

const std::string kInterstitial = "ca-app-pub-1111111111111111/2222222222";
const std::string kRewarded = "ca-app-pub-1111111111111111/3333333333";

// With the starting frame the checks fall at 0.9 s (nothing asked), 1.2 s (asked, not yet
// answered) and 1.8 s (loaded).
TEST_F(AdmobAdsTest, FirstRequestsFollowASecondAfterStartAndLoadAhead) {
    AdManager& m = start(kInterstitial, kRewarded);
    run(0.8f);
    EXPECT_EQ(logged("requesting interstitial"), 0);
    run(0.3f);
    EXPECT_EQ(logged("requesting interstitial"), 1);
    EXPECT_EQ(logged("requesting reward video"), 1);
    EXPECT_FALSE(m.admob.interstitial->isLoaded());
    run(0.6f);
    EXPECT_TRUE(m.admob.interstitial->isLoaded());
    EXPECT_EQ(logged("HandleAdLoaded event received"), 1);
    EXPECT_EQ(logged("HandleRewardBasedVideoLoaded event received"), 1);
}

// The ad's own opening and closing go on at time scale 0, while the wait before the next request
// follows game time. Five paused seconds therefore bring no request; after the pause 0.9 s is too
// short and 1.1 s is enough.
TEST_F(AdmobAdsTest, ShowWhilePausedShowsAtOnceAndRequestsOnlyOnceTimeRunsAgain) {
    AdManager& m = start(kInterstitial, "");
    run(2.0f);
    Time::setTimeScale(0);
    EXPECT_TRUE(m.admob.ShowInterstitial());
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry), 1);
    EXPECT_EQ(Statistics::Get(Stat::AdmobShown), 1);
    EXPECT_TRUE(AdsSdk::covering());
    // The opening arrives with the next frame, not inside the show.
    EXPECT_EQ(logged("HandleAdOpened event received"), 0);
    run(5.0f);
    EXPECT_EQ(logged("HandleAdOpened event received"), 1);
    EXPECT_EQ(logged("HandleAdClosed event received"), 1);
    EXPECT_FALSE(AdsSdk::covering());
    EXPECT_EQ(logged("requesting interstitial"), 1);
    Time::setTimeScale(1);
    run(0.9f);
    EXPECT_EQ(logged("requesting interstitial"), 1);
    run(0.2f);
    EXPECT_EQ(logged("requesting interstitial"), 2);
}

TEST_F(AdmobAdsTest, AttemptWhileLoadingCountsATryOnlyAndTheNextRequestReplacesIt) {
    AdManager& m = start(kInterstitial, "");
    run(1.1f);
    // Kept for comparing identity at the end, as the log alone shows a request but not that the
    // held ad was replaced.
    const auto loading = m.admob.interstitial;
    EXPECT_FALSE(m.admob.ShowInterstitial());
    EXPECT_FALSE(m.admob.ShowInterstitial());
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry), 2);
    EXPECT_EQ(Statistics::Get(Stat::AdmobShown), 0);
    // One request from the start plus one for each of the two attempts gives three.
    run(1.05f);
    // Two attempts within the second schedule two requests; each replaces the one held.
    EXPECT_EQ(logged("requesting interstitial"), 3);
    EXPECT_NE(m.admob.interstitial, loading);
}

// An empty identifier suppresses the request at start but not the one an attempt schedules. The
// 1.6 s cover the one-second wait and the half-second answer, which here is a failure.
TEST_F(AdmobAdsTest, WithoutInterstitialIdentifiersTheFirstAttemptRequestsOneThatFails) {
    AdManager& m = start("", "");
    run(2.0f);
    EXPECT_EQ(logged("requesting interstitial"), 0);
    EXPECT_FALSE(m.admob.ShowInterstitial());
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry), 1);
    run(1.6f);
    EXPECT_EQ(logged("requesting interstitial"), 1);
    EXPECT_EQ(logged("HandleFailedToReceiveAd event received with message: Invalid ad unit "
                     "identifier"),
              1);
}

TEST_F(AdmobAdsTest, RewardedHandlersGoOnOnceAndEachCloseOrFailureRequestsOnce) {
    AdManager& m = start("", kRewarded);
    run(1.7f);
    ASSERT_TRUE(m.admob.ShowRewarded());
    run(0.1f);
    EXPECT_EQ(logged("HandleRewardBasedVideoOpened event received"), 1);
    EXPECT_EQ(logged("HandleRewardBasedVideoStarted event received"), 1);
    run(2.0f);
    // Started and rewarded come before closed; the close makes exactly one new request.
    const auto lines = DebugLog::lines();
    // An absent line yields the index past the end, so the comparison below fails if the reward
    // was never logged.
    const auto at = [&lines](const char* line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("admob rewarded"), at("HandleRewardBasedVideoClosed event received"));
    EXPECT_EQ(logged("requesting reward video"), 2);
    // Two requests have been made by now; a second listener would mean the handlers are added per
    // request, and every event would then be handled twice.
    EXPECT_EQ(RewardedVideoAd::instance().listenerCount(), 1u);
    run(0.6f);
    EXPECT_TRUE(m.admob.ShowRewarded());

    // Every failure brings exactly one request, however many requests came before.
    AdsSdkSettings dry = AdsSdk::settings();
    dry.fillRate = 0.0;
    AdsSdk::configure(dry);
    DebugLog::clear();
    // Called directly to start the chain: the handler requests at once, and that request fails for
    // lack of fill. The three rounds take 1.5 s, less than the two seconds of the video just
    // shown, so its real close doesn't add a request.
    m.admob.HandleRewardBasedVideoClosed();
    for (int failures = 1; failures <= 3; ++failures) {
        SCOPED_TRACE(failures);
        run(0.5f);
        EXPECT_EQ(logged("HandleRewardBasedVideoFailedToLoad event received with message: No "
                         "fill"),
                  failures);
        // The extra one is the request made by the close: after three failures there are four
        // requests.
        EXPECT_EQ(logged("requesting reward video"), failures + 1);
    }
}

// Checked both ways round: an interstitial under a rewarded video, then a rewarded video under an
// interstitial. The refused ad stays loaded and can still be shown later. Showing the rewarded
// video leaves AdmobShown at 0, so that counter follows interstitials.
TEST_F(AdmobAdsTest, NothingShownOverAnotherFullScreenAdCountsNoShowAndKeepsTheAd) {
    AdManager& m = start(kInterstitial, kRewarded);
    run(1.7f);
    ASSERT_TRUE(m.admob.ShowRewarded());
    EXPECT_FALSE(m.admob.ShowInterstitial());
    EXPECT_EQ(Statistics::Get(Stat::AdmobTry), 1);
    EXPECT_EQ(Statistics::Get(Stat::AdmobShown), 0);
    EXPECT_TRUE(m.admob.interstitial->isLoaded());

    // The rewarded video has closed and loaded its successor.
    run(3.0f);
    ASSERT_TRUE(m.admob.adReward->isLoaded());
    ASSERT_TRUE(m.admob.ShowInterstitial());
    EXPECT_FALSE(m.admob.ShowRewarded());
    EXPECT_TRUE(m.admob.adReward->isLoaded());
    EXPECT_EQ(Statistics::Get(Stat::AdmobShown), 1);
}

// Only the identifiers are replaced in test mode; the stored priority 4 still wins over the
// scene's 1. The replacement stays in memory, and the stored identifier is unchanged afterwards.
TEST_F(AdmobAdsTest, TestModeUsesThePublicIdentifiersWhateverIsStored) {
    settings->setString("AdmobAndroidInterstitialID", "ca-app-pub-9/9");
    settings->setInt("AdmobPriority", 4);
    AdManager& m = start(kInterstitial, kRewarded, true);
    EXPECT_EQ(m.admob.priority, 4);
    EXPECT_EQ(m.admob.android.interstitialID, "ca-app-pub-3940256099942544/1033173712");
    EXPECT_EQ(m.admob.ios.rewardedID, "ca-app-pub-3940256099942544/5224354917");
    EXPECT_EQ(m.admob.appID, "ca-app-pub-3940256099942544~3347511713");
    EXPECT_EQ(settings->getString("AdmobAndroidInterstitialID", ""), "ca-app-pub-9/9");
}

// A key that is absent leaves the scene's value alone, as with the priority and the rewarded
// identifier here. Saving then writes those too, so they become stored values.
TEST_F(AdmobAdsTest, StoredKeysOverrideTheSceneAndSaveWritesThemBack) {
    settings->setString("AdmobAppID", "stored-app");
    settings->setString("AdmobIosBannerID", "stored-banner");
    AdmobAds admob;
    admob.priority = 2;
    admob.appID = "scene-app";
    admob.android.rewardedID = "scene-rewarded";
    admob.LoadFromStoredSettings();
    EXPECT_EQ(admob.priority, 2);
    EXPECT_EQ(admob.appID, "stored-app");
    EXPECT_EQ(admob.ios.bannerID, "stored-banner");
    EXPECT_EQ(admob.android.rewardedID, "scene-rewarded");
    admob.SaveToStoredSettings();
    EXPECT_EQ(settings->getInt("AdmobPriority", 0), 2);
    EXPECT_EQ(settings->getString("AdmobAndroidRewardedID", ""), "scene-rewarded");
}

TEST_F(AdmobAdsTest, BannerIsPlacedByPresetOrPositionAndSdkErrorsAreLogged) {
    AdManager& m = start("", "");
    AdmobAds& admob = m.admob;
    admob.android.bannerID = kInterstitial;
    // Preset 1 puts the banner against the bottom edge: its y is the screen height less its own
    // height.
    admob.bannerAdsPosition = 1;
    admob.ShowBanner();
    ASSERT_TRUE(admob.bannerView);
    EXPECT_EQ(admob.bannerView->size().width, AdsSdk::settings().screenWidth);
    EXPECT_EQ(admob.bannerView->y(),
              AdsSdk::settings().screenHeight - admob.bannerView->size().height);
    run(0.6f);
    EXPECT_TRUE(admob.bannerView->visible());
    admob.customBannerPositionEnabled = true;
    admob.customBannerPosition = {12.9f, -3.7f};
    admob.ShowBanner();
    // Fractions are cut towards zero, so -3.7 becomes -3 and not -4.
    EXPECT_EQ(admob.bannerView->x(), 12);
    EXPECT_EQ(admob.bannerView->y(), -3);
    admob.DestroyBanner();
    EXPECT_TRUE(admob.bannerView->destroyed());

    // An identifier the SDK rejects must not disturb what is held: the adapter logs the error and
    // keeps its previous view, even though that one is already destroyed.
    admob.android.bannerID = "not an id";
    const auto kept = admob.bannerView;
    admob.ShowBanner();
    EXPECT_EQ(admob.bannerView, kept);
    EXPECT_EQ(logged("malformed ad unit identifier \"not an id\""), 1);
}

}  // namespace
}  // namespace gc::test
