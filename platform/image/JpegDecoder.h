#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Checked.h"
#include "platform/image/DecodeLimits.h"
#include "platform/image/Texture.h"

namespace gc {

// JPEG files to RGB24 textures by libjpeg-turbo. The library writes each row straight into the
// texture's buffer, bottom row first, so a picture takes one pass and one buffer. A picture to be
// fitted into a smaller size is decoded at the smallest of the library's scales (1/8 to 1) that
// is still at least that size, which leaves the caller a short rescale.
class JpegDecoder {
  public:
    // Refuses sizes past the limits before any pixel memory is taken, more scans than the limit
    // allows, and damage the library would only warn of and fill in with grey.
    static Checked<Texture> decode(std::span<const std::uint8_t> data, const DecodeLimits& limits);
};

}  // namespace gc
