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
    jpeg_progress_mgr progress;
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

// Called as the library reads; a progressive picture's scans are all read before the first row
// comes out, so this is where a file of endless scans is stopped.
void countScans(j_common_ptr common) {
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= DecodeLimits::kMaxScans)
        return;
    Fault* fault = reinterpret_cast<Fault*>(common->err);
    std::snprintf(fault->message, sizeof fault->message, "more than %d scans",
                  DecodeLimits::kMaxScans);
    std::longjmp(fault->jump, 1);
}

// Of n / 8, the smallest n that still gives at least `wanted` pixels of `side`.
unsigned eighths(JDIMENSION side, int wanted) {
    unsigned n = 1;
    while (n < 8 && (side * n + 7) / 8 < static_cast<JDIMENSION>(wanted))
        ++n;
    return n;
}

constexpr int kRowsAtOnce = 16;

struct Rows {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    int sourceWidth = 0, sourceHeight = 0;
};

// Fills `rows`; the message of the fault or refusal, or null. The buffer lives in the caller's
// frame: a fault jumps back into this one, and nothing here may need destroying.
const char* readRows(std::span<const std::uint8_t> data, const DecodeLimits& limits, Fault& fault,
                     Rows& rows) {
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&fault.manager);
    fault.manager.error_exit = fail;
    fault.manager.emit_message = warn;
    fault.progress.progress_monitor = countScans;
    if (setjmp(fault.jump)) {
        jpeg_destroy_decompress(&info);
        return fault.message;
    }
    jpeg_create_decompress(&info);
    info.progress = &fault.progress;
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    if (const Checked<> admitted =
            limits.admit(info.image_width, info.image_height, std::size_t{info.image_width} * 3);
        !admitted) {
        std::snprintf(fault.message, sizeof fault.message, "%s", admitted.error().c_str());
        jpeg_destroy_decompress(&info);
        return fault.message;
    }
    rows.sourceWidth = static_cast<int>(info.image_width);
    rows.sourceHeight = static_cast<int>(info.image_height);
    const glm::ivec2 wanted = limits.fitted(rows.sourceWidth, rows.sourceHeight);
    info.scale_num =
        std::max(eighths(info.image_width, wanted.x), eighths(info.image_height, wanted.y));
    info.scale_denom = 8;
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    rows.width = static_cast<int>(info.output_width);
    rows.height = static_cast<int>(info.output_height);
    const std::size_t stride = static_cast<std::size_t>(rows.width) * 3;
    rows.pixels.resize(stride * rows.height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW at[kRowsAtOnce];
        const JDIMENSION first = info.output_scanline;
        const JDIMENSION count = std::min<JDIMENSION>(kRowsAtOnce, info.output_height - first);
        for (JDIMENSION i = 0; i < count; ++i)
            at[i] = rows.pixels.data() + stride * (info.output_height - 1 - first - i);
        jpeg_read_scanlines(&info, at, count);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return nullptr;
}

}  // namespace

Checked<Texture> JpegDecoder::decode(std::span<const std::uint8_t> data,
                                     const DecodeLimits& limits) {
    Fault fault{};
    Rows rows;
    if (const char* message = readRows(data, limits, fault, rows))
        return Checked<Texture>::failure(message);
    Texture texture;
    texture.assign(rows.width, rows.height, PixelFormat::RGB24, std::move(rows.pixels));
    limits.fit(texture, rows.sourceWidth, rows.sourceHeight);
    return Checked<Texture>::success(std::move(texture));
}

}  // namespace gc
