#include "platform/image/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace gc {

namespace {

// Any chunk we keep is a palette or its transparency, well under this.
constexpr png_alloc_size_t kLargestChunk = 64u << 10;

// libpng reports a fault by calling back, and the callback must not return: it jumps back to
// where the decoding started, with the message kept.
struct Fault {
    std::jmp_buf jump;
    char message[256];
};

[[noreturn]] void fail(png_structp png, png_const_charp message) {
    auto* fault = static_cast<Fault*>(png_get_error_ptr(png));
    std::snprintf(fault->message, sizeof fault->message, "%s", message);
    std::longjmp(fault->jump, 1);
}

// What libpng would carry on past is damage all the same.
void warn(png_structp png, png_const_charp message) {
    fail(png, message);
}

struct Source {
    const std::uint8_t* at;
    std::size_t left;
};

void readFrom(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (length > source->left)
        png_error(png, "file cut short");
    std::memcpy(out, source->at, length);
    source->at += length;
    source->left -= length;
}

// The buffers live in the caller's frame: a fault jumps back into this one, and nothing here
// may need destroying.
struct Rows {
    std::vector<std::uint8_t> pixels;
    std::vector<png_bytep> pointers;
    int width = 0, height = 0, channels = 0;
};

// The message of the fault or refusal, or null.
const char* readRows(std::span<const std::uint8_t> data, const DecodeLimits& limits, Fault& fault,
                     Rows& rows) {
    Source source{data.data(), data.size()};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &fault, fail, warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return "out of memory";
    }
    if (setjmp(fault.jump)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return fault.message;
    }
    png_set_read_fn(png, &source, readFrom);
    png_set_user_limits(png, DecodeLimits::kMaxSide, DecodeLimits::kMaxSide);
    png_set_chunk_malloc_max(png, kLargestChunk);
    png_set_crc_action(png, PNG_CRC_ERROR_QUIT, PNG_CRC_ERROR_QUIT);
    png_set_benign_errors(png, 0);
    // All but the header, palette, transparency, image data and end.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    // 16-bit files store more than comes out, and inflating that is the work.
    const std::size_t storedRow = png_get_rowbytes(png, info);

    png_set_expand(png);  // palettes, grey under 8 bits and transparency to plain channels
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    if (channels != 3 && channels != 4)
        png_error(png, "unexpected channel count");
    const std::size_t stride = static_cast<std::size_t>(width) * channels;
    if (const Checked<> admitted = limits.admit(width, height, std::max(stride, storedRow));
        !admitted) {
        std::snprintf(fault.message, sizeof fault.message, "%s", admitted.error().c_str());
        png_destroy_read_struct(&png, &info, nullptr);
        return fault.message;
    }
    if (png_get_rowbytes(png, info) != stride)
        png_error(png, "unexpected row length");
    rows.pixels.resize(stride * height);
    rows.pointers.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows.pointers[y] = rows.pixels.data() + stride * (height - 1 - y);
    png_read_image(png, rows.pointers.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    rows.width = static_cast<int>(width);
    rows.height = static_cast<int>(height);
    rows.channels = channels;
    return nullptr;
}

}  // namespace

Checked<Texture> PngDecoder::decode(std::span<const std::uint8_t> data,
                                    const DecodeLimits& limits) {
    Fault fault{};
    Rows rows;
    if (const char* message = readRows(data, limits, fault, rows))
        return Checked<Texture>::failure(message);
    Texture texture;
    texture.assign(rows.width, rows.height,
                   rows.channels == 4 ? PixelFormat::RGBA32 : PixelFormat::RGB24,
                   std::move(rows.pixels));
    limits.fit(texture, rows.width, rows.height);
    return Checked<Texture>::success(std::move(texture));
}

}  // namespace gc
