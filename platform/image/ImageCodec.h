#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Checked.h"
#include "platform/image/DecodeLimits.h"
#include "platform/image/Texture.h"

namespace gc {

// PNG and JPEG files to pixels and pixels to PNG. Pictures come from the data folder, where
// anything may lie: the format is told by the file's signature alone, PNG goes to libpng and
// JPEG to libjpeg-turbo, and anything else is refused. The caller says why in its log line.
class ImageCodec {
  public:
    // RGB24 for pictures without alpha, RGBA32 for those with, fitted as the limits ask; or the
    // one line that says why not.
    static Checked<Texture> decode(std::span<const std::uint8_t> data,
                                   const DecodeLimits& limits = {});
    // Empty for an empty texture.
    static std::vector<std::uint8_t> encodePng(const Texture& texture);
    // Quality 1 to 100; alpha is dropped.
    static std::vector<std::uint8_t> encodeJpeg(const Texture& texture, int quality = 90);
};

}  // namespace gc
