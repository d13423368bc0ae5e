#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/image/Texture.h"

namespace gc {

// JPEG files to RGB24 textures. The library writes each row straight into the texture's
// buffer, bottom row first, so a picture takes one pass and one buffer.
class JpegDecoder {
  public:
    // Empty, with `why` set, for a fault. A picture with a side beyond `maxSide` is refused
    // before any pixel memory is taken, and so is damage the library would only warn of and
    // fill in with grey.
    static Texture decode(std::span<const std::uint8_t> data, int maxSide, std::string& why);
};

}  // namespace gc
