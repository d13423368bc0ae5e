#include "platform/image/ImageCodec.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "platform/device/DebugLog.h"
#include "platform/image/JpegDecoder.h"

namespace gc {

namespace {

Texture refuse(const std::string& why) {
    DebugLog::write("image not decoded: " + why);
    return Texture();
}

bool isJpeg(std::span<const std::uint8_t> data) {
    return data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// The JPEG decoder fills a cut-off picture with grey instead of failing, so a file without
// its end marker counts as truncated.
bool hasJpegEnd(std::span<const std::uint8_t> data) {
    for (std::size_t i = data.size(); i >= 2; --i)
        if (data[i - 2] == 0xFF && data[i - 1] == 0xD9)
            return true;
    return false;
}

// Our rows run bottom first, the files' top first.
std::vector<std::uint8_t> flipRows(const std::uint8_t* rows, int width, int height, int channels) {
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    std::vector<std::uint8_t> out(stride * height);
    for (int y = 0; y < height; ++y)
        std::memcpy(&out[stride * (height - 1 - y)], rows + stride * y, stride);
    return out;
}

void appendTo(void* context, void* data, int size) {
    auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    sink->insert(sink->end(), begin, begin + size);
}

std::vector<std::uint8_t> topRowFirst(const Texture& texture) {
    return flipRows(texture.bytes().data(), texture.width(), texture.height(), texture.channels());
}

}  // namespace

Texture ImageCodec::decode(std::span<const std::uint8_t> data) {
    if (data.empty() || data.size() > static_cast<std::size_t>(INT_MAX))
        return refuse(data.empty() ? "no data" : "file too large");
    const auto* bytes = data.data();
    const int length = static_cast<int>(data.size());
    int width = 0, height = 0, fileChannels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &fileChannels))
        return refuse(std::string("not a picture (") + stbi_failure_reason() + ")");
    if (width > kMaxSide || height > kMaxSide)
        return refuse(std::to_string(width) + " x " + std::to_string(height) + " is larger than " +
                      std::to_string(kMaxSide) + " a side");
    if (isJpeg(data)) {
        if (!hasJpegEnd(data))
            return refuse("truncated JPEG");
        std::string why;
        Texture jpeg = JpegDecoder::decode(data, kMaxSide, why);
        if (!why.empty())
            return refuse("damaged picture (" + why + ")");
        return jpeg;
    }
    const bool alpha = fileChannels == 2 || fileChannels == 4;
    const int channels = alpha ? 4 : 3;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, length, &width, &height, &fileChannels, channels),
        stbi_image_free);
    if (!pixels)
        return refuse(std::string("damaged picture (") + stbi_failure_reason() + ")");
    Texture texture;
    texture.assign(width, height, alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24,
                   flipRows(pixels.get(), width, height, channels));
    return texture;
}

std::vector<std::uint8_t> ImageCodec::encodePng(const Texture& texture) {
    if (texture.empty())
        return {};
    const std::vector<std::uint8_t> rows = topRowFirst(texture);
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(appendTo, &out, texture.width(), texture.height(), texture.channels(),
                           rows.data(), texture.width() * texture.channels());
    return out;
}

std::vector<std::uint8_t> ImageCodec::encodeJpeg(const Texture& texture, int quality) {
    if (texture.empty())
        return {};
    const std::vector<std::uint8_t> rows = topRowFirst(texture);
    std::vector<std::uint8_t> out;
    stbi_write_jpg_to_func(appendTo, &out, texture.width(), texture.height(), texture.channels(),
                           rows.data(), std::clamp(quality, 1, 100));
    return out;
}

}  // namespace gc
