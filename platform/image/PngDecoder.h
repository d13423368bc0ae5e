#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Checked.h"
#include "platform/image/DecodeLimits.h"
#include "platform/image/Texture.h"

namespace gc {

// PNG files to RGB24 or RGBA32 textures, rows bottom first, by libpng: every chunk's checksum
// and the image data's own are checked, 16-bit channels are cut to 8 bits as the rows are read,
// and chunks we don't show (text, colour profiles, ...) are skipped unread but for their
// checksums. Sizes are checked against the limits before any pixel memory is taken.
class PngDecoder {
  public:
    static Checked<Texture> decode(std::span<const std::uint8_t> data, const DecodeLimits& limits);
};

}  // namespace gc
