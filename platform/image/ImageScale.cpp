/*
 * Resizes a texture by blending four source pixels for each output pixel. The taps for columns and
 * rows are worked out once beforehand, so the pixel loops only look up positions and weights. The
 * result grows in its own buffer and replaces the texture's pixels at the end, its format kept.
 */
#include "platform/image/ImageScale.h"

#include <algorithm>
#include <cmath>

namespace gc {

namespace {

// Where each output column or row samples the source: the two neighbours and the weight of
// the second, pixel centres mapped onto pixel centres.
struct Tap {
    int first, second;
    float weight;
};

std::vector<Tap> taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    const float step = static_cast<float>(from) / static_cast<float>(to);
    for (int i = 0; i < to; ++i) {
        // From 4 to 2 the step is 2, so output 0 samples at 0.5: pixels 0 and 1, half each. From 2
        // to 4, output 0 would fall at -0.25 and output 3 at 1.25; the clamp holds them at 0 and
        // 1, the edge pixels.
        const float at = std::clamp((static_cast<float>(i) + 0.5f) * step - 0.5f, 0.0f,
                                    static_cast<float>(from - 1));
        const int first = static_cast<int>(at);
        out[static_cast<std::size_t>(i)] = {first, std::min(first + 1, from - 1),
                                            at - static_cast<float>(first)};
    }
    return out;
}

}  // namespace

void rescaleBilinear(Texture& texture, int width, int height) {
    if (texture.empty() || width < 1 || height < 1) {
        texture.assign(0, 0, texture.format(), {});
        return;
    }
    const int channels = texture.channels();
    const std::size_t sourceStride = static_cast<std::size_t>(texture.width()) * channels;
    const std::uint8_t* source = texture.bytes().data();
    const std::vector<Tap> columns = taps(texture.width(), width);
    const std::vector<Tap> rows = taps(texture.height(), height);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
    std::uint8_t* p = out.data();
    for (const Tap& row : rows) {
        const std::uint8_t* lower = source + sourceStride * row.first;
        const std::uint8_t* upper = source + sourceStride * row.second;
        for (const Tap& column : columns) {
            const std::size_t a = static_cast<std::size_t>(column.first) * channels;
            const std::size_t b = static_cast<std::size_t>(column.second) * channels;
            for (int c = 0; c < channels; ++c) {
                // The bytes are promoted to int before subtracting, so a falling slope gives a
                // negative difference instead of wrapping. The 0.5 added below makes the cast
                // round to nearest.
                const float bottom = lower[a + c] + (lower[b + c] - lower[a + c]) * column.weight;
                const float top = upper[a + c] + (upper[b + c] - upper[a + c]) * column.weight;
                *p++ = static_cast<std::uint8_t>(bottom + (top - bottom) * row.weight + 0.5f);
            }
        }
    }
    // Must come after the loops, as source points into the texture's own bytes until then.
    texture.assign(width, height, texture.format(), std::move(out));
}

}  // namespace gc
