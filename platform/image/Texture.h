#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec4.hpp>

namespace gc {

enum class PixelFormat { RGB24, RGBA32 };
enum class WrapMode { Repeat, Clamp };

// A picture as a pixel buffer. Pixels are addressed from the bottom-left; writes reach the
// screen only when apply() uploads them, once all are done.
class Texture {
  public:
    Texture() = default;
    Texture(int width, int height, PixelFormat format = PixelFormat::RGBA32, bool mipmaps = false);

    int width() const { return width_; }
    int height() const { return height_; }
    PixelFormat format() const { return format_; }
    int channels() const { return format_ == PixelFormat::RGB24 ? 3 : 4; }
    bool mipmaps() const { return mipmaps_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    WrapMode wrapMode = WrapMode::Repeat;

    // Colour channels 0 to 1; an RGB texture reads alpha 1 and ignores it on write.
    // Out of range coordinates are clamped to the edge.
    glm::vec4 getPixel(int x, int y) const;
    void setPixel(int x, int y, glm::vec4 colour);

    // Rows bottom first, channels() bytes a pixel.
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }
    // Takes over a buffer of exactly width * height * channels bytes (else empties the texture).
    void assign(int width, int height, PixelFormat format, std::vector<std::uint8_t> bytes);

    // Marks the pixels done: a window uploads them again when it next draws the texture.
    void apply() { ++applyCount_; }
    unsigned applyCount() const { return applyCount_; }

  private:
    int width_ = 0;
    int height_ = 0;
    PixelFormat format_ = PixelFormat::RGBA32;
    bool mipmaps_ = false;
    unsigned applyCount_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace gc
