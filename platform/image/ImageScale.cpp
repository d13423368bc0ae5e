#include "platform/image/ImageScale.h"

#include <stb/stb_image_resize.h>

namespace gc {

void rescaleBilinear(Texture& texture, int width, int height) {
    if (texture.empty() || width < 1 || height < 1) {
        texture.assign(0, 0, texture.format(), {});
        return;
    }
    const int channels = texture.channels();
    std::vector<std::uint8_t> out(static_cast<std::size_t>(width) * height * channels);
    // The tent filter is bilinear when enlarging and averages what it drops when shrinking.
    const int alpha = channels == 4 ? 3 : STBIR_ALPHA_CHANNEL_NONE;
    stbir_resize_uint8_generic(texture.bytes().data(), texture.width(), texture.height(), 0,
                               out.data(), width, height, 0, channels, alpha, 0, STBIR_EDGE_CLAMP,
                               STBIR_FILTER_TRIANGLE, STBIR_COLORSPACE_LINEAR, nullptr);
    texture.assign(width, height, texture.format(), std::move(out));
}

}  // namespace gc
