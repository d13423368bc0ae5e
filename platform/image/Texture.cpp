/*
 * Keeps a picture as one run of bytes, row after row, and converts between those bytes and colour
 * channels from 0 to 1. A pixel starts at (y * width + x) * channels(), so size, format and buffer
 * have to change together, as they do in the constructor and assign(). Reads clamp their
 * coordinates; writes outside the picture are dropped.
 */
#include "platform/image/Texture.h"

#include <algorithm>
#include <cmath>

namespace gc {

namespace {
std::uint8_t toByte(float channel) {
    // Rounds to the nearest byte: 0.5 becomes 127.5 and is stored as 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
}  // namespace

Texture::Texture(int width, int height, PixelFormat format, bool mipmaps)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), format_(format), mipmaps_(mipmaps) {
    bytes_.assign(static_cast<std::size_t>(width_) * height_ * channels(), 0);
}

glm::vec4 Texture::getPixel(int x, int y) const {
    if (empty())
        return glm::vec4(0.0f);
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * channels()];
    const float a = channels() == 4 ? p[3] / 255.0f : 1.0f;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, a};
}

void Texture::setPixel(int x, int y, glm::vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    std::uint8_t* p = &bytes_[(static_cast<std::size_t>(y) * width_ + x) * channels()];
    p[0] = toByte(colour.r);
    p[1] = toByte(colour.g);
    p[2] = toByte(colour.b);
    if (channels() == 4)
        p[3] = toByte(colour.a);
}

void Texture::assign(int width, int height, PixelFormat format, std::vector<std::uint8_t> bytes) {
    // Set before the size check, since channels() reads it; a refused buffer therefore still
    // changes the format.
    format_ = format;
    const std::size_t wanted =
        width > 0 && height > 0 ? static_cast<std::size_t>(width) * height * channels() : 0;
    if (bytes.size() != wanted || wanted == 0) {
        width_ = height_ = 0;
        bytes_.clear();
        return;
    }
    width_ = width;
    height_ = height;
    bytes_ = std::move(bytes);
}

}  // namespace gc
