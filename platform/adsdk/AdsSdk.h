#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/adsdk/AdRequest.h"

namespace gc {

struct AdsSdkSettings {
    // The share of requests that load an ad; the rest fail with "No fill".
    double fillRate = 1.0;
    // Real seconds from a request to its loaded or failed event.
    float latencySeconds = 0.5f;
    // Real seconds a full-screen ad covers the screen before it closes by itself; 0 leaves it
    // to the close control.
    float fullScreenSeconds = 3.0f;
    std::uint64_t seed = 0;
    // A frequency cap on interstitials, as real networks keep: none fills in the first
    // `interstitialHoldOffSeconds` after start-up, nor within `interstitialSpacingSeconds` of
    // the last one shown. Counted in game time, which stands still while the game is paused.
    bool paceInterstitials = false;
    double interstitialHoldOffSeconds = 60;
    double interstitialSpacingSeconds = 180;
    int screenWidth = 1280;
    int screenHeight = 720;
};

// The mobile ads SDK, simulated on the game's own clock: ads load after a latency or fail, and
// a shown full-screen ad covers the screen until it is closed. Its events are held back and
// delivered by pump() at the start of a frame, on the main thread, never from inside the call
// that caused them. The same settings and seed give the same fills.
class AdsSdk {
  public:
    // Starts afresh: forgets pending events, the cover and the shared rewarded ad.
    static void configure(const AdsSdkSettings& settings);
    static const AdsSdkSettings& settings() { return settings_; }

    // The completion is delivered at the next pump.
    static void initialize(std::function<void()> onComplete);
    static bool initialized() { return initialized_; }

    // Runs every event that is due; events they raise wait for the next pump.
    static void pump();

    static AdSize anchoredAdaptiveBannerSize(int width);

    // Whether a full-screen ad covers the screen, and the close control's action.
    static bool covering() { return covering_; }
    // What covers it, as the debug log names it ("interstitial ID", "rewarded video").
    static const std::string& coverName() { return cover_.what; }
    static void closeFullScreen();

    // The SDK's public sample identifiers, which load test ads.
    static bool isTestIdentifier(const std::string& adUnitId);
    // Throws AdsSdkError for an identifier that could never name an ad unit.
    static void checkIdentifier(const std::string& adUnitId);

    struct LoadOutcome {
        std::function<void()> loaded;
        std::function<void(const std::string& message)> failed;
    };
    // Decides the request's fate now and delivers it after the latency.
    static void load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                     LoadOutcome outcome);

    struct FullScreenShow {
        AdFormat format;
        std::string what;
        std::function<void()> opening;
        // Raised in order after opening (rewarded: started).
        std::function<void()> afterOpening;
        // Raised in order before closed (rewarded: the reward).
        std::function<void()> beforeClosing;
        std::function<void()> closed;
    };
    // False, and nothing happens, while another full-screen ad covers the screen.
    static bool showFullScreen(FullScreenShow show);

  private:
    struct Pending {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    static void post(double delay, std::function<void()> run);
    static void uncover();
    // Game seconds until the cap lets an interstitial fill; 0 when it may now.
    static double interstitialWait();

    static inline AdsSdkSettings settings_;
    static inline std::mt19937_64 random_{0};
    static inline std::vector<Pending> pending_;
    static inline std::uint64_t posted_ = 0;
    static inline bool initialized_ = false;
    static inline bool covering_ = false;
    static inline std::uint64_t coverId_ = 0;
    static inline FullScreenShow cover_;
    static inline double configuredAt_ = 0;
    static inline std::optional<double> lastInterstitialShownAt_;
};

}  // namespace gc
