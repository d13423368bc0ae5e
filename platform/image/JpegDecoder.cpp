#include "platform/image/JpegDecoder.h"

// clang-format off
#include <cstdio>  // the library's header needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <string>
#include <vector>

namespace gc {

namespace {

// The library reports a fault by calling back, and the callback must not return: it jumps
// back to where the decoding started.
struct Fault {
    jpeg_error_mgr manager;  // first, so the library's pointer to it points to the whole
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void fail(j_common_ptr info) {
    Fault* fault = reinterpret_cast<Fault*>(info->err);
    info->err->format_message(info, fault->message);
    std::longjmp(fault->jump, 1);
}

// Level -1 is a warning: damage the library would paper over with grey.
void warn(j_common_ptr info, int level) {
    if (level < 0)
        fail(info);
}

constexpr int kRowsAtOnce = 16;

// Fills `pixels` bottom row first; the message of the fault, or null. Nothing in this frame
// may need destroying, as a fault jumps back into it.
const char* readRows(std::span<const std::uint8_t> data, int maxSide, Fault& fault,
                     std::vector<std::uint8_t>& pixels, int& width, int& height) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&fault.manager);
    fault.manager.error_exit = fail;
    fault.manager.emit_message = warn;
    if (setjmp(fault.jump)) {
        jpeg_destroy_decompress(&info);
        return fault.message;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (info.image_width > static_cast<JDIMENSION>(maxSide) ||
        info.image_height > static_cast<JDIMENSION>(maxSide)) {
        std::snprintf(fault.message, sizeof fault.message, "%u x %u is larger than %d a side",
                      info.image_width, info.image_height, maxSide);
        jpeg_destroy_decompress(&info);
        return fault.message;
    }
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    width = static_cast<int>(info.output_width);
    height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(width) * 3;
    pixels.resize(stride * height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW rows[kRowsAtOnce];
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsAtOnce, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            rows[i] = pixels.data() + stride * (info.output_height - 1 - first - i);
        jpeg_read_scanlines(&info, rows, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return nullptr;
}

}  // namespace

Texture JpegDecoder::decode(std::span<const std::uint8_t> data, int maxSide, std::string& why) {
    Fault fault{};
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    Texture texture;
    if (const char* message = readRows(data, maxSide, fault, pixels, width, height))
        why = message;
    else
        texture.assign(width, height, PixelFormat::RGB24, std::move(pixels));
    return texture;
}

}  // namespace gc
