#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/core/Checked.h"
#include "platform/image/PictureBudget.h"
#include "platform/image/Texture.h"

namespace gc {

// What a decoder checks in a picture's header before it decodes a pixel, and the size the
// caller wants it at.
struct DecodeLimits {
    // 4096 x 4096 is also the most pixels a picture may have, 16 M.
    static constexpr int kMaxSide = 4096;
    // A progressive JPEG needs about ten; thousands would take the decoder minutes.
    static constexpr int kMaxScans = 64;

    // Pictures larger than this are scaled down to fit, keeping their shape; a side of 0 or
    // less leaves them as they are.
    glm::ivec2 fitWithin{0};
    // Shared by pictures that are to stay bounded together; none bounds only each picture.
    PictureBudget* budget = nullptr;

    // Whether a picture of this size may be decoded, when its decoder works through rowBytes
    // bytes a row (the larger of what the file stores and what comes out); spends from the
    // budget when it may.
    Checked<> admit(long long width, long long height, std::size_t rowBytes) const;
    // The size a picture of this size is to be given at: fitted, never enlarged, at least 1 x 1.
    glm::ivec2 fitted(int width, int height) const;
    // Rescales a decoded picture, which a decoder may have shrunk on the way, to the size its
    // source is to be given at.
    void fit(Texture& decoded, int sourceWidth, int sourceHeight) const;
};

}  // namespace gc
