#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/Texture.h"

namespace gc {

// PNG and JPEG files to pixels and pixels to PNG. Pictures come from the data folder, where
// anything may lie, so every fault gives an empty result and one line in the debug log.
class ImageCodec {
  public:
    // Larger sides are refused before any pixel memory is taken.
    static constexpr int kMaxSide = 8192;

    // RGB24 for pictures without alpha, RGBA32 for those with; empty on failure.
    static Texture decode(std::span<const std::uint8_t> data);
    // Empty for an empty texture.
    static std::vector<std::uint8_t> encodePng(const Texture& texture);
    // Quality 1 to 100; alpha is dropped.
    static std::vector<std::uint8_t> encodeJpeg(const Texture& texture, int quality = 90);
};

}  // namespace gc
