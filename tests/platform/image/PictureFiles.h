#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gc::test {

using Bytes = std::vector<std::uint8_t>;

// PNG and JPEG files as other encoders write them, in every kind a decoder meets, and the
// ways a download or a hostile hand damages them. For the decoder's tests and its fuzz seeds.

struct PngKind {
    const char* what;
    int colourType;  // PNG_COLOR_TYPE_...
    int bitDepth;
    bool interlaced = false;
    bool transparentColour = false;  // a tRNS chunk: one colour, or palette alphas
};

// Every colour type at every depth it allows, interlaced and with transparency.
std::vector<PngKind> allPngKinds();

// A width x height PNG of that kind by libpng, its pixels from pngExpected.
Bytes pngFile(const PngKind& kind, int width, int height);
// What a decoder to 8-bit RGB or RGBA should give for pixel (x, y), counted from the top row;
// alpha 255 where the kind has none. Four channels.
std::vector<std::uint8_t> pngExpected(const PngKind& kind, int x, int y);
// Whether the decoded picture of this kind has alpha.
bool pngHasAlpha(const PngKind& kind);

// The PNG with a chunk of `type` put in before the first chunk of type `before`.
Bytes withChunk(const Bytes& png, const std::string& type, const std::string& data,
                const std::string& before);
// The PNG with the first chunk of `type` changed by `change` (its data, the length kept), and its
// checksum made right again unless `keepOldChecksum`.
Bytes withChunkData(const Bytes& png, const std::string& type,
                    void (*change)(std::uint8_t* data, std::size_t length), bool keepOldChecksum);
// The PNG with the checksum of its first chunk of `type` wrong.
Bytes withBadChecksum(const Bytes& png, const std::string& type);

struct JpegKind {
    const char* what;
    int components = 3;  // 1 grey, 3 colour
    bool progressive = false;
    int scans = 0;           // progressive with exactly this many scans (1 to 128 for grey)
    int restartRows = 0;     // a restart marker every this many rows of blocks
    bool subsampled = true;  // 4:2:0 colour, else 4:4:4
};

std::vector<JpegKind> allJpegKinds();

// A width x height JPEG by libjpeg of four flat quadrants: red top-left, green top-right, blue
// bottom-left, yellow bottom-right (grey for one component: 64, 128, 192, 255).
Bytes jpegFile(const JpegKind& kind, int width, int height, int quality = 95);

// Where the marker `second` (after 0xFF) starts, or the size.
std::size_t markerAt(const Bytes& jpeg, std::uint8_t second);

// Files of the formats a general decoder would also read: a radiance HDR, BMP, GIF, PSD, PNM and
// TGA header with a little data, and a JPEG behind one stray 0xFF.
struct OtherFile {
    const char* what;
    Bytes data;
};
std::vector<OtherFile> otherFormats();

}  // namespace gc::test
