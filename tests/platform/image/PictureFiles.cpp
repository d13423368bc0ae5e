/*
 * Builds PNG and JPEG files in memory whose pixels follow from formulas, so a decoder's output can
 * be checked without stored pictures. pngFile and pngExpected draw on the same helpers: one packs
 * the stored values into rows for libpng, the other scales them to 8 bits, so a changed formula
 * reaches both sides. The chunk functions take a finished PNG, find a chunk by walking the length
 * fields and return an altered copy. jpegFile drives libjpeg from a JpegKind, and otherFormats
 * writes headers by hand and reuses both encoders for its last two entries.
 */
#include "tests/platform/image/PictureFiles.h"

#include <png.h>
#include <zlib.h>

// clang-format off
#include <cstdio>  // the library's header needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace gc::test {

namespace {

// A level from 0 to `top` for channel c of pixel (x, y), so that neighbours and channels differ.
int level(int x, int y, int c, int top) {
    // Pixel (1, 0), channel 0, with top = 255 gives 3 * 37 % 256 = 111. Coordinates must not be
    // negative, as % would then give a negative level.
    return ((x * 3 + y * 5 + c * 7) * 37 + c) % (top + 1);
}

// A palette pixel stores one index, so it counts as one channel. The default stands for RGBA.
int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_GRAY:
        case PNG_COLOR_TYPE_PALETTE:
            return 1;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        case PNG_COLOR_TYPE_RGB:
            return 3;
        default:
            return 4;
    }
}

int paletteIndex(const PngKind& kind, int x, int y) {
    // Wraps at the palette size that pngFile fills, so no index lacks an entry. At 4 bits pixel
    // (2, 3) gives 21 % 16 = 5.
    return (x * 3 + y * 5) % (1 << kind.bitDepth);
}

png_color paletteColour(int i) {
    // 67 is odd, so indices 0 to 255 all get different reds and a mixed-up index shows. Index 1
    // gives (67, 131, 39).
    return {static_cast<png_byte>(i * 67 % 256), static_cast<png_byte>(i * 131 % 256),
            static_cast<png_byte>((i * 29 + 10) % 256)};
}

// Index 0 is fully transparent and index 1 has alpha 53. The odd factor keeps the alphas of 0 to
// 255 distinct too.
png_byte paletteAlpha(int i) {
    return static_cast<png_byte>(i * 53 % 256);
}

// The stored value of channel c: a level at the kind's depth.
int stored(const PngKind& kind, int x, int y, int c) {
    if (kind.bitDepth == 16)
        return level(x, y, c, 255) * 257;  // so that its top byte is exactly the 8-bit level
    return level(x, y, c, (1 << kind.bitDepth) - 1);
}

int toByte(const PngKind& kind, int value) {
    // The top values at 1, 2, 4 and 8 bits (1, 3, 15 and 255) all divide 255, so nothing is
    // rounded: 5 at 4 bits becomes 85. At 16 bits 0x6F6F becomes 0x6F.
    return kind.bitDepth == 16 ? value >> 8 : value * 255 / ((1 << kind.bitDepth) - 1);
}

void appendBigEndian(Bytes& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<std::uint8_t>(v >> (24 - 8 * i)));
}

std::uint32_t readBigEndian(const std::uint8_t* p) {
    // Each of the first three bytes is widened before its shift; as a plain int, a first byte of
    // 0x80 or more would be shifted into the sign bit.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// Where the first chunk of `type` starts (its length field), or the size.
std::size_t chunkAt(const Bytes& png, const std::string& type) {
    // Skips the 8-byte PNG signature. `type` needs at least four characters, since the comparison
    // reads four.
    std::size_t at = 8;
    while (at + 12 <= png.size()) {
        if (std::memcmp(&png[at + 4], type.data(), 4) == 0)
            return at;
        // The length field counts the data alone, so 12 adds the length, type and checksum fields.
        // IHDR at 8 with 13 bytes of data leads to the next chunk at 33.
        at += 12 + readBigEndian(&png[at]);
    }
    return png.size();
}

void setChecksum(Bytes& png, std::size_t chunk) {
    const std::uint32_t length = readBigEndian(&png[chunk]);
    // A PNG checksum covers the type and the data but not the length field, hence + 4 at both
    // places. The length must already be right and the four checksum bytes present, as they are
    // overwritten, not inserted.
    const std::uint32_t crc = static_cast<std::uint32_t>(crc32(0, &png[chunk + 4], length + 4));
    for (int i = 0; i < 4; ++i)
        png[chunk + 8 + length + i] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
}

void appendTo(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands over the file piece by piece, in order. The io pointer is the Bytes that
    // pngFile registers, which has to outlive the writing.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

}  // namespace

std::vector<PngKind> allPngKinds() {
    // otherFormats takes entry 8, the 8-bit colour kind, by its position, so a kind added before
    // it changes that file.
    std::vector<PngKind> kinds = {
        {"grey 1-bit", PNG_COLOR_TYPE_GRAY, 1},
        {"grey 2-bit", PNG_COLOR_TYPE_GRAY, 2},
        {"grey 4-bit", PNG_COLOR_TYPE_GRAY, 4},
        {"grey 8-bit", PNG_COLOR_TYPE_GRAY, 8},
        {"grey 16-bit", PNG_COLOR_TYPE_GRAY, 16},
        {"grey 8-bit with a transparent grey", PNG_COLOR_TYPE_GRAY, 8, false, true},
        {"grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey and alpha 16-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 16},
        {"colour 8-bit", PNG_COLOR_TYPE_RGB, 8},
        {"colour 16-bit", PNG_COLOR_TYPE_RGB, 16},
        {"colour 16-bit with a transparent colour", PNG_COLOR_TYPE_RGB, 16, false, true},
        {"colour and alpha 8-bit", PNG_COLOR_TYPE_RGBA, 8},
        {"colour and alpha 16-bit", PNG_COLOR_TYPE_RGBA, 16},
        {"palette 1-bit", PNG_COLOR_TYPE_PALETTE, 1},
        {"palette 2-bit", PNG_COLOR_TYPE_PALETTE, 2},
        {"palette 4-bit", PNG_COLOR_TYPE_PALETTE, 4},
        {"palette 8-bit", PNG_COLOR_TYPE_PALETTE, 8},
        {"palette 4-bit with alphas", PNG_COLOR_TYPE_PALETTE, 4, false, true},
        {"interlaced grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, true},
        {"interlaced colour and alpha 16-bit", PNG_COLOR_TYPE_RGBA, 16, true},
        {"interlaced palette 8-bit with alphas", PNG_COLOR_TYPE_PALETTE, 8, true, true},
    };
    return kinds;
}

bool pngHasAlpha(const PngKind& kind) {
    // The palette type has no alpha bit, so a palette with alphas counts through
    // transparentColour.
    return (kind.colourType & PNG_COLOR_MASK_ALPHA) != 0 || kind.transparentColour;
}

std::vector<std::uint8_t> pngExpected(const PngKind& kind, int x, int y) {
    // Has to come before the mask tests below: the palette type includes the colour bit and would
    // pass for RGB.
    if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
        const int i = paletteIndex(kind, x, y);
        const png_color c = paletteColour(i);
        return {c.red, c.green, c.blue, kind.transparentColour ? paletteAlpha(i) : png_byte{255}};
    }
    const int colours = kind.colourType & PNG_COLOR_MASK_COLOR ? 3 : 1;
    std::vector<std::uint8_t> out(4, 255);
    // Grey repeats channel 0 in red, green and blue.
    for (int c = 0; c < 3; ++c)
        out[c] = static_cast<std::uint8_t>(toByte(kind, stored(kind, x, y, colours == 3 ? c : 0)));
    // Alpha is channel 3 even for grey and alpha; pngFile makes the same choice when it fills the
    // rows.
    if (kind.colourType & PNG_COLOR_MASK_ALPHA)
        out[3] = static_cast<std::uint8_t>(toByte(kind, stored(kind, x, y, 3)));
    // The transparent colour is that of pixel (0, 0), so that pixel is always transparent, and so
    // is any other with the same stored values. For 16-bit colour it is (0, 1028, 2056).
    if (kind.transparentColour) {
        bool same = true;
        for (int c = 0; c < colours; ++c)
            same = same && stored(kind, x, y, c) == stored(kind, 0, 0, c);
        out[3] = same ? 0 : 255;
    }
    return out;
}

Bytes pngFile(const PngKind& kind, int width, int height) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Bytes out;  // a fault writing our own pictures is a fault in the test: libpng aborts
    png_set_write_fn(png, &out, appendTo, nullptr);
    png_set_IHDR(png, info, width, height, kind.bitDepth, kind.colourType,
                 kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const bool palette = kind.colourType == PNG_COLOR_TYPE_PALETTE;
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    if (palette) {
        // Fills every index the depth can express: 16 entries at 4 bits.
        for (int i = 0; i < (1 << kind.bitDepth); ++i) {
            colours.push_back(paletteColour(i));
            alphas.push_back(paletteAlpha(i));
        }
        png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    }
    png_color_16 transparent{};
    if (kind.transparentColour && palette) {
        png_set_tRNS(png, info, alphas.data(), static_cast<int>(alphas.size()), nullptr);
    } else if (kind.transparentColour) {
        // Grey and colour fields are both filled, and libpng writes those that suit the colour
        // type. The values stay at the picture's own depth, as tRNS is matched against stored
        // samples.
        transparent.gray = static_cast<png_uint_16>(stored(kind, 0, 0, 0));
        transparent.red = static_cast<png_uint_16>(stored(kind, 0, 0, 0));
        transparent.green = static_cast<png_uint_16>(stored(kind, 0, 0, 1));
        transparent.blue = static_cast<png_uint_16>(stored(kind, 0, 0, 2));
        png_set_tRNS(png, info, nullptr, 0, &transparent);
    }
    // Writes the header chunks, so the palette and transparency must be set by now.
    png_write_info(png, info);
    const int channels = channelsOf(kind.colourType);
    // Rounds up to whole bytes: 5 grey pixels at 2 bits are 10 bits, so 2 bytes.
    const std::size_t rowBytes =
        (static_cast<std::size_t>(width) * channels * kind.bitDepth + 7) / 8;
    std::vector<Bytes> rows(static_cast<std::size_t>(height), Bytes(rowBytes, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c) {
                // Alpha, in grey and alpha, is the fourth channel's level.
                const int channel = channels == 2 && c == 1 ? 3 : c;
                const int v = palette ? paletteIndex(kind, x, y) : stored(kind, x, y, channel);
                const std::size_t bit =
                    (static_cast<std::size_t>(x) * channels + c) * kind.bitDepth;
                Bytes& row = rows[static_cast<std::size_t>(y)];
                if (kind.bitDepth == 16) {
                    row[bit / 8] = static_cast<std::uint8_t>(v >> 8);
                    row[bit / 8 + 1] = static_cast<std::uint8_t>(v);
                } else {
                    // Samples fill a byte from its high bits down. Pixel 5 of a 2-bit grey row
                    // starts at bit 10, so it goes into byte 1 shifted left by 8 - 2 - 2 = 4. The
                    // OR relies on rows starting as zeros.
                    row[bit / 8] |= static_cast<std::uint8_t>(v << (8 - kind.bitDepth - bit % 8));
                }
            }
    std::vector<png_bytep> pointers;
    for (Bytes& row : rows)
        pointers.push_back(row.data());
    // Takes full rows for interlaced kinds too, as libpng picks the pixels of each Adam7 pass
    // itself. `rows` must stay unchanged until then, since `pointers` refers to its storage.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

Bytes withChunk(const Bytes& png, const std::string& type, const std::string& data,
                const std::string& before) {
    Bytes chunk;
    appendBigEndian(chunk, static_cast<std::uint32_t>(data.size()));
    chunk.insert(chunk.end(), type.begin(), type.end());
    chunk.insert(chunk.end(), data.begin(), data.end());
    // Holds the place of the checksum, which setChecksum fills in once the chunk is in the file.
    appendBigEndian(chunk, 0);
    Bytes out = png;
    // With no chunk of type `before` this is the size, and the new chunk goes at the very end.
    const std::size_t at = chunkAt(png, before);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), chunk.begin(), chunk.end());
    setChecksum(out, at);
    return out;
}

Bytes withChunkData(const Bytes& png, const std::string& type,
                    void (*change)(std::uint8_t* data, std::size_t length), bool keepOldChecksum) {
    Bytes out = png;
    const std::size_t at = chunkAt(out, type);
    // The chunk must exist. `change` works in place on the copy and must stay within the length;
    // for an empty chunk the pointer is already at the checksum.
    change(&out.at(at + 8), readBigEndian(&out[at]));
    if (!keepOldChecksum)
        setChecksum(out, at);
    return out;
}

Bytes withBadChecksum(const Bytes& png, const std::string& type) {
    Bytes out = png;
    const std::size_t at = chunkAt(out, type);
    // The checksum follows the data, so for IHDR this is byte 8 + 8 + 13 = 29. Flipping one bit
    // makes it differ from the old value whatever that was.
    out.at(at + 8 + readBigEndian(&out[at])) ^= 0x01;
    return out;
}

std::vector<JpegKind> allJpegKinds() {
    // The values are positional, in the order of JpegKind's fields; a field added in the middle
    // would shift them.
    return {
        {"colour, 4:2:0", 3},
        {"colour, 4:4:4", 3, false, 0, 0, false},
        {"grey", 1},
        {"colour, progressive", 3, true},
        {"grey, progressive", 1, true},
        {"grey, 64 scans", 1, true, 64},
        {"colour, restart markers", 3, false, 0, 1},
    };
}

Bytes jpegFile(const JpegKind& kind, int width, int height, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // Set before jpeg_create_compress, which already reports its errors through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = kind.components;
    info.in_color_space = kind.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    // Chooses defaults from in_color_space, so that comes first, and the changes to sampling,
    // restarts and scans come after or they would be overwritten.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    // The defaults sample brightness 2 x 2 against the colour channels; 1 x 1 puts all three at
    // full resolution.
    if (!kind.subsampled && kind.components == 3)
        info.comp_info[0].h_samp_factor = info.comp_info[0].v_samp_factor = 1;
    info.restart_in_rows = kind.restartRows;
    // DC first, then one AC coefficient a scan, in two passes of precision past 64 scans.
    std::vector<jpeg_scan_info> script;
    if (kind.scans > 0) {
        // 64 scans are one for DC and 63 for AC coefficients 1 to 63. With 70, those AC scans
        // leave out the lowest bit and six more scans add it for coefficients 1 to 6. The script
        // names component 0 alone, so it suits grey.
        const bool twoPasses = kind.scans > 64;
        script.push_back({1, {0}, 0, 0, 0, 0});
        for (int k = 1; k < std::min(kind.scans, 64); ++k)
            script.push_back({1, {0}, k, k, 0, twoPasses ? 1 : 0});
        for (int k = 1; k <= kind.scans - 64; ++k)
            script.push_back({1, {0}, k, k, 1, 0});
        // libjpeg keeps this pointer, so `script` is declared outside the branch and must not grow
        // from here on.
        info.scan_info = script.data();
        info.num_scans = static_cast<int>(script.size());
    } else if (kind.progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    const std::uint8_t quadrants[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
    const std::uint8_t greys[4] = {64, 128, 192, 255};
    Bytes row(static_cast<std::size_t>(width) * kind.components);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Bit 1 of q is the lower half and bit 0 the right half. An odd size gives the extra
            // column or row to the right or bottom: at width 5, columns 0 and 1 are left.
            const int q = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            for (int c = 0; c < kind.components; ++c)
                row[static_cast<std::size_t>(x) * kind.components + c] =
                    kind.components == 1 ? greys[q] : quadrants[q][c];
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // jpeg_mem_dest sets the final buffer and size when compression finishes, so the copy waits
    // until then. The buffer was allocated with malloc and is ours to free.
    Bytes bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

// Compares byte pairs without following segment lengths, so a matching pair inside a segment's
// data counts as well.
std::size_t markerAt(const Bytes& jpeg, std::uint8_t second) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == second)
            return i;
    return jpeg.size();
}

std::vector<OtherFile> otherFormats() {
    const auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    const auto padded = [](Bytes b, std::size_t size, std::uint8_t fill) {
        // Only ever lengthens: the larger size wins, so a header is never cut.
        b.resize(std::max(b.size(), size), fill);
        return b;
    };
    Bytes bmp = text("BM");
    bmp.resize(54, 0);
    bmp[10] = 54;            // pixels start
    bmp[14] = 40;            // info header size
    bmp[18] = bmp[22] = 16;  // 16 x 16
    bmp[26] = 1;             // planes
    bmp[28] = 24;            // bits a pixel
    Bytes tga(18, 0);
    tga[2] = 2;  // true colour
    tga[12] = tga[14] = 16;
    tga[16] = 24;
    Bytes behindFf = jpegFile({"colour", 3}, 16, 16);
    behindFf.insert(behindFf.begin(), 0xFF);
    // A valid PNG but for the lowest bit of its first byte, 0x89 turned into 0x88.
    Bytes pngOffByOne = pngFile(allPngKinds()[8], 4, 4);
    pngOffByOne[0] = 0x88;
    // The GIF and PSD strings give their lengths, 13 and 6, because they contain zero bytes at
    // which a plain literal would end. BMP, PNM and TGA are padded to header plus 16 x 16 pixels
    // of 3 bytes; BMP's 48-byte rows need no padding to a multiple of four.
    return {
        {"radiance HDR",
         padded(text("#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y 16 +X 16\n"), 1100, 0x80)},
        {"BMP", padded(bmp, 54 + 16 * 16 * 3, 0x40)},
        {"GIF", padded(text(std::string("GIF89a\x10\x00\x10\x00\x80\x00\x00", 13)), 1100, 0)},
        {"PSD", padded(text(std::string("8BPS\x00\x01", 6)), 1100, 0)},
        {"PNM", padded(text("P6\n16 16\n255\n"), 13 + 16 * 16 * 3, 0x7F)},
        {"TGA", padded(tga, 18 + 16 * 16 * 3, 0x20)},
        {"JPEG behind a stray 0xFF", behindFf},
        {"PNG with its signature's first byte wrong", pngOffByOne},
    };
}

}  // namespace gc::test
