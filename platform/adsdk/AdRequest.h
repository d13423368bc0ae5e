#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace gc {

// What an ad load asks for: nothing, or a device that is to be sent test ads.
struct AdRequest {
    std::optional<std::string> testDevice;
};

// Raised by the ads SDK for a call it can't take (a malformed ad unit identifier, a destroyed
// banner); the message says which.
struct AdsSdkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The kinds of ad the SDK serves; a frequency cap counts each kind on its own.
enum class AdFormat { Banner, Interstitial, Rewarded };

// Preset banner places, in the codes the game stores.
enum class AdPosition { Top = 0, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner's size in screen pixels.
struct AdSize {
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
};

}  // namespace gc
