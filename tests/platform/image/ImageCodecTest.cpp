#include "platform/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>

// clang-format off
#include <cstdio>  // the library's header needs FILE and size_t first
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageScale.h"

namespace gc::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// 3 x 2, every pixel different, so a flipped or shifted row shows.
Texture fixture(PixelFormat format) {
    Texture t(3, 2, format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.setPixel(x, y, {x / 2.0f, y * 1.0f, 0.2f, 0.6f});
    return t;
}

class ImageCodecTest : public ::testing::Test {
  protected:
    ImageCodecTest() {
        DebugLog::setSink(nullptr);
        DebugLog::clear();
    }
    ~ImageCodecTest() override { DebugLog::setSink(&std::cerr); }
};

TEST_F(ImageCodecTest, PngRoundTripKeepsPixelsRowsAndAlpha) {
    for (PixelFormat format : {PixelFormat::RGB24, PixelFormat::RGBA32}) {
        SCOPED_TRACE(format == PixelFormat::RGB24 ? "RGB" : "RGBA");
        const Texture source = fixture(format);
        const Texture back = ImageCodec::decode(ImageCodec::encodePng(source));
        ASSERT_EQ(back.width(), 3);
        ASSERT_EQ(back.height(), 2);
        EXPECT_EQ(back.format(), format);
        EXPECT_EQ(back.bytes(), source.bytes());
    }
}

TEST_F(ImageCodecTest, JpegDecodesToRgbNearTheSource) {
    // Four colour blocks on an odd width, so a swapped channel, a flipped or shifted row and the
    // last pixel of a row all show.
    constexpr int kWidth = 17, kHeight = 16;
    const auto colourAt = [](int x, int y) -> glm::vec4 {
        if (y < kHeight / 2)
            return x < kWidth / 2 ? glm::vec4{1, 0, 0, 1} : glm::vec4{0, 1, 0, 1};
        return x < kWidth / 2 ? glm::vec4{0, 0, 1, 1} : glm::vec4{1, 1, 0, 1};
    };
    Texture source(kWidth, kHeight, PixelFormat::RGB24);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            source.setPixel(x, y, colourAt(x, y));
    const Texture back = ImageCodec::decode(ImageCodec::encodeJpeg(source, 95));
    ASSERT_EQ(back.width(), kWidth);
    ASSERT_EQ(back.height(), kHeight);
    EXPECT_EQ(back.format(), PixelFormat::RGB24);
    const glm::ivec2 samples[] = {{2, 2}, {13, 3}, {kWidth - 1, 4}, {3, 12}, {kWidth - 1, 13}};
    for (const glm::ivec2 at : samples) {
        SCOPED_TRACE("pixel " + std::to_string(at.x) + ", " + std::to_string(at.y));
        const glm::vec4 got = back.getPixel(at.x, at.y), want = colourAt(at.x, at.y);
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(got[c], want[c], 0.15f) << "channel " << c;
    }
}

// A JPEG the way other encoders write them: grey or colour, baseline or progressive. Pixel
// (x, y), top row first, is x * 16 in the first channel and y * 16 in the others.
Bytes otherEncodersJpeg(int components, bool progressive) {
    constexpr int kSide = 16;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = kSide;
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 100, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(kSide * components);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x)
            for (int c = 0; c < components; ++c)
                row[x * components + c] = static_cast<unsigned char>((c == 0 ? x : y) * 16);
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    Bytes bytes(out, out + size);
    free(out);
    return bytes;
}

TEST_F(ImageCodecTest, GreyAndProgressiveJpegsDecodeToRgb) {
    struct Case {
        const char* what;
        int components;
        bool progressive;
    };
    const Case cases[] = {
        {"grey", 1, false}, {"grey, progressive", 1, true}, {"colour, progressive", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Texture t = ImageCodec::decode(otherEncodersJpeg(c.components, c.progressive));
        ASSERT_EQ(t.width(), 16);
        ASSERT_EQ(t.height(), 16);
        EXPECT_EQ(t.format(), PixelFormat::RGB24);
        // Our row 2 is the file's row 13.
        const glm::vec4 pixel = t.getPixel(10, 2);
        const float green = (c.components == 1 ? 10 : 13) * 16 / 255.0f;
        EXPECT_NEAR(pixel.r, 10 * 16 / 255.0f, 0.03f);
        EXPECT_NEAR(pixel.g, green, 0.03f);
        EXPECT_NEAR(pixel.b, green, 0.03f);
    }
    EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{});
}

// A PNG header that claims the given size, with a valid checksum so that only the size is wrong.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    Bytes png = ImageCodec::encodePng(fixture(PixelFormat::RGB24));
    const auto put = [&png](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
    };
    put(16, width);
    put(20, height);
    // The IHDR checksum covers its type and data, bytes 12 to 28.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 12; i < 29; ++i) {
        crc ^= png[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    put(29, ~crc);
    return png;
}

// Where the marker `second` (after 0xFF) starts in `jpeg`.
std::size_t markerAt(const Bytes& jpeg, std::uint8_t second) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i)
        if (jpeg[i] == 0xFF && jpeg[i + 1] == second)
            return i;
    return jpeg.size();
}

Bytes jpegClaimingWidth(Bytes jpeg, std::uint16_t width) {
    // The frame header: marker, length, precision, height, width.
    const std::size_t frame = markerAt(jpeg, 0xC0);
    jpeg.at(frame + 7) = static_cast<std::uint8_t>(width >> 8);
    jpeg.at(frame + 8) = static_cast<std::uint8_t>(width);
    return jpeg;
}

// Scan data cut off halfway, with the end marker put back as a careless download would.
Bytes jpegEndingEarly(const Bytes& jpeg) {
    const std::size_t scan = markerAt(jpeg, 0xDA);
    Bytes cut(jpeg.begin(), jpeg.begin() + (scan + jpeg.size()) / 2);
    cut.insert(cut.end(), {0xFF, 0xD9});
    return cut;
}

// A restart marker the frame never announced, in the middle of the scan data.
Bytes jpegWithAStrayMarker(Bytes jpeg) {
    const std::size_t middle = (markerAt(jpeg, 0xDA) + jpeg.size()) / 2;
    jpeg.at(middle) = 0xFF;
    jpeg.at(middle + 1) = 0xD3;
    return jpeg;
}

TEST_F(ImageCodecTest, DamagedDataGivesAnEmptyPictureAndOneLine) {
    const Bytes png = ImageCodec::encodePng(fixture(PixelFormat::RGB24));
    Texture big(64, 64, PixelFormat::RGB24);
    const Bytes jpeg = ImageCodec::encodeJpeg(big);
    struct Case {
        const char* what;
        Bytes data;
        const char* logMentions;
    };
    const Case cases[] = {
        {"empty", {}, "no data"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, "not a picture"},
        {"PNG cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), "damaged"},
        {"PNG header only", Bytes(png.begin(), png.begin() + 33), "damaged"},
        {"JPEG cut short", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3), "truncated"},
        {"JPEG cut short with its end marker put back", jpegEndingEarly(jpeg), "damaged"},
        {"JPEG with a stray marker in its data", jpegWithAStrayMarker(jpeg), "damaged"},
        {"JPEG wider than 8192", jpegClaimingWidth(jpeg, 9000), "9000 x 64"},
        {"wider than 8192", pngClaiming(8193, 2), "8193 x 2"},
        {"taller than 8192", pngClaiming(3, 100000), "larger than 8192"},
        {"huge both ways", pngClaiming(0x7FFFFFFF, 0x7FFFFFFF), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DebugLog::clear();
        const Texture t = ImageCodec::decode(c.data);
        EXPECT_TRUE(t.empty());
        EXPECT_TRUE(t.bytes().empty());
        ASSERT_EQ(DebugLog::lines().size(), 1u);
        EXPECT_NE(DebugLog::lines()[0].find(c.logMentions), std::string::npos)
            << DebugLog::lines()[0];
    }
}

TEST_F(ImageCodecTest, SizeOfExactly8192IsAccepted) {
    // Only the header is read for the size test; the data behind it is the small picture's.
    const Texture t = ImageCodec::decode(pngClaiming(8192, 1));
    EXPECT_EQ(DebugLog::lines().size(), 1u);
    EXPECT_EQ(DebugLog::lines()[0].find("larger"), std::string::npos) << DebugLog::lines()[0];
}

TEST_F(ImageCodecTest, BilinearRescaleKeepsFlatColourAndBlendsEdges) {
    Texture t(4, 2, PixelFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            t.setPixel(x, y, {x < 2 ? 1.0f : 0.0f, 0.5f, 0.0f, 1.0f});
    rescaleBilinear(t, 8, 4);
    ASSERT_EQ(t.width(), 8);
    ASSERT_EQ(t.height(), 4);
    EXPECT_EQ(t.format(), PixelFormat::RGBA32);
    EXPECT_NEAR(t.getPixel(0, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(t.getPixel(7, 3).r, 0.0f, 0.01f);
    EXPECT_NEAR(t.getPixel(4, 1).g, 0.5f, 0.01f);
    const float middle = t.getPixel(4, 1).r;
    EXPECT_GT(middle, 0.05f);
    EXPECT_LT(middle, 0.95f);
    rescaleBilinear(t, 0, 4);
    EXPECT_TRUE(t.empty());
}

}  // namespace
}  // namespace gc::test
