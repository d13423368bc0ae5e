/*
 * Turns PNG and JPEG bytes into textures by matching the leading signature and handing data and
 * limits to that format's decoder, whose result or failure goes back unchanged. Encoding runs
 * through stb_image_write: the rows are flipped into a copy, and the writer's callback gathers the
 * file in a vector.
 */
#include "platform/image/ImageCodec.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "platform/image/JpegDecoder.h"
#include "platform/image/PngDecoder.h"

namespace gc {

namespace {

// The length is compared first, since std::equal reads as many bytes of data as the signature has;
// shorter or empty data simply doesn't match.
bool startsWith(std::span<const std::uint8_t> data, std::initializer_list<std::uint8_t> signature) {
    return data.size() >= signature.size() &&
           std::equal(signature.begin(), signature.end(), data.begin());
}

// Our rows run bottom first, the files' top first.
std::vector<std::uint8_t> topRowFirst(const Texture& texture) {
    const std::size_t stride = static_cast<std::size_t>(texture.width()) * texture.channels();
    const std::uint8_t* rows = texture.bytes().data();
    std::vector<std::uint8_t> out(stride * texture.height());
    // With a height of 3, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int y = 0; y < texture.height(); ++y)
        std::memcpy(&out[stride * (texture.height() - 1 - y)], rows + stride * y, stride);
    return out;
}

// The writer may deliver one file in several pieces, so each is added at the end; context is the
// vector given beside the callback.
void appendTo(void* context, void* data, int size) {
    auto* sink = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    sink->insert(sink->end(), begin, begin + size);
}

}  // namespace

Checked<Texture> ImageCodec::decode(std::span<const std::uint8_t> data,
                                    const DecodeLimits& limits) {
    if (startsWith(data, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}))
        return PngDecoder::decode(data, limits);
    if (startsWith(data, {0xFF, 0xD8, 0xFF}))
        return JpegDecoder::decode(data, limits);
    return Checked<Texture>::failure("neither a PNG nor a JPEG file");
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
    // Quality outside the range is pulled to its nearer end: 0 encodes as 1, 250 as 100.
    stbi_write_jpg_to_func(appendTo, &out, texture.width(), texture.height(), texture.channels(),
                           rows.data(), std::clamp(quality, 1, 100));
    return out;
}

}  // namespace gc
