#pragma once

#include <functional>
#include <string>

namespace gc {

// The events of a banner or an interstitial; one handler each, set by whoever made the ad.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
};

// The events of the shared rewarded-video ad.
struct RewardedEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> started;
    std::function<void()> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

}  // namespace gc
