/*
 * Feeds pictures to the codec and checks the pixels that come out or the reason given for a
 * refusal. The helpers from PictureFiles.h make valid files, and the functions here damage one
 * spot in them, so each case fails for a known reason. The limits on sides, scans, fitted size and
 * memory are tested at or close to the values where they begin to bite. Stored rows run bottom
 * first while the files run top first, so pixel checks have to turn one of them over.
 */
#include "platform/image/ImageCodec.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageScale.h"
#include "tests/platform/image/PictureFiles.h"

namespace gc::test {
namespace {

// 3 x 2, every pixel different, so a flipped or shifted row shows.
Texture fixture(PixelFormat format) {
    Texture t(3, 2, format);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            t.setPixel(x, y, {x / 2.0f, y * 1.0f, 0.2f, 0.6f});
    return t;
}

// The codec only says why; its callers write the line, so it must write none itself.
class ImageCodecTest : public ::testing::Test {
  protected:
    ImageCodecTest() {
        DebugLog::setSink(nullptr);
        DebugLog::clear();
    }
    ~ImageCodecTest() override {
        // Runs after every test body, so a single line written by the codec anywhere in a test
        // makes that test fail.
        EXPECT_EQ(DebugLog::lines(), std::vector<std::string>{});
        DebugLog::setSink(&std::cerr);
    }
};

// Turns both outcomes into text, so that one comparison covers them: a picture gives its size, a
// refusal its reason. A test that expects a refusal then shows the size if the picture got
// through.
std::string refusal(const Bytes& data, const DecodeLimits& limits = {}) {
    const Checked<Texture> t = ImageCodec::decode(data, limits);
    return t ? "decoded " + std::to_string(t.value().width()) + " x " +
                   std::to_string(t.value().height())
             : t.error();
}

TEST_F(ImageCodecTest, PngRoundTripKeepsPixelsRowsAndAlpha) {
    for (PixelFormat format : {PixelFormat::RGB24, PixelFormat::RGBA32}) {
        SCOPED_TRACE(format == PixelFormat::RGB24 ? "RGB" : "RGBA");
        const Texture source = fixture(format);
        const Checked<Texture> back = ImageCodec::decode(ImageCodec::encodePng(source));
        ASSERT_TRUE(back) << back.error();
        ASSERT_EQ(back.value().width(), 3);
        ASSERT_EQ(back.value().height(), 2);
        EXPECT_EQ(back.value().format(), format);
        // PNG loses nothing, so the bytes must match exactly. That includes the row order, which
        // is turned over on the way out and again on the way in.
        EXPECT_EQ(back.value().bytes(), source.bytes());
    }
}

TEST_F(ImageCodecTest, EveryKindOfPngDecodesToEightBitRgbOrRgba) {
    // Odd sizes, so that the last pixel of a packed row and the interlace passes' edges show.
    constexpr int kWidth = 11, kHeight = 7;
    for (const PngKind& kind : allPngKinds()) {
        SCOPED_TRACE(kind.what);
        // At one bit a pixel, for instance, a row of 11 pixels fills one byte and three bits of
        // the next, so reading the padding as pixels would show.
        const Checked<Texture> decoded = ImageCodec::decode(pngFile(kind, kWidth, kHeight));
        ASSERT_TRUE(decoded) << decoded.error();
        const Texture& t = decoded.value();
        ASSERT_EQ(t.width(), kWidth);
        ASSERT_EQ(t.height(), kHeight);
        const bool alpha = pngHasAlpha(kind);
        ASSERT_EQ(t.format(), alpha ? PixelFormat::RGBA32 : PixelFormat::RGB24);
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Here y counts from the top, as in the file. Row 0 of the file is stored as row
                // 6, so its first pixel is number 6 * 11 = 66 and starts at byte 198 in RGB.
                const std::vector<std::uint8_t> want = pngExpected(kind, x, y);
                // Our rows run bottom first.
                const std::uint8_t* got =
                    &t.bytes()[(static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) *
                               t.channels()];
                // Only the first three wrong values are printed; the rest are just counted, so
                // that a flipped picture doesn't flood the output.
                for (int c = 0; c < t.channels(); ++c)
                    if (got[c] != want[c] && wrong++ < 3)
                        ADD_FAILURE() << "pixel " << x << ", " << y << " channel " << c << ": "
                                      << int{got[c]} << " instead of " << int{want[c]};
            }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ImageCodecTest, JpegDecodesToRgbNearTheSource) {
    // An odd width, so that a swapped channel, a flipped or shifted row and the last pixel of a
    // row all show; every kind of JPEG the encoders write.
    constexpr int kWidth = 17, kHeight = 16;
    for (const JpegKind& kind : allJpegKinds()) {
        SCOPED_TRACE(kind.what);
        // With 16 rows, the stored rows 8 to 15 are the upper half of the file. That is why the
        // samples at y 13 and 12 expect the colours of its top quadrants.
        const Checked<Texture> back = ImageCodec::decode(jpegFile(kind, kWidth, kHeight));
        ASSERT_TRUE(back) << back.error();
        const Texture& t = back.value();
        ASSERT_EQ(t.width(), kWidth);
        ASSERT_EQ(t.height(), kHeight);
        EXPECT_EQ(t.format(), PixelFormat::RGB24);
        // Quadrants of the file, top row first: red, green; blue, yellow (or four greys).
        const struct {
            glm::ivec2 at;  // ours, bottom row first
            glm::vec3 colour, grey;
        } samples[] = {{{2, 13}, {1, 0, 0}, glm::vec3(64 / 255.0f)},
                       {{kWidth - 1, 12}, {0, 1, 0}, glm::vec3(128 / 255.0f)},
                       {{3, 2}, {0, 0, 1}, glm::vec3(192 / 255.0f)},
                       {{kWidth - 1, 0}, {1, 1, 0}, glm::vec3(1.0f)}};
        for (const auto& s : samples) {
            SCOPED_TRACE("pixel " + std::to_string(s.at.x) + ", " + std::to_string(s.at.y));
            const glm::vec4 got = t.getPixel(s.at.x, s.at.y);
            // A file with one component still decodes to RGB, with the same grey in all three
            // channels.
            const glm::vec3 want = kind.components == 1 ? s.grey : s.colour;
            // JPEG changes the values a little, so the check is loose, yet far too tight for one
            // quadrant's colour to pass as another's.
            for (int c = 0; c < 3; ++c)
                EXPECT_NEAR(got[c], want[c], 0.15f) << "channel " << c;
        }
    }
}

TEST_F(ImageCodecTest, OnlyThePngAndJpegSignaturesAreDecoded) {
    for (const OtherFile& file : otherFormats()) {
        SCOPED_TRACE(file.what);
        EXPECT_EQ(refusal(file.data), "neither a PNG nor a JPEG file");
    }
    // Input with no bytes at all gets the same answer as an unknown format, without a read past
    // its end.
    EXPECT_EQ(refusal({}), "neither a PNG nor a JPEG file");
}

void flipFirstByte(std::uint8_t* data, std::size_t) {
    // The image data starts with the two-byte zlib header, which must be a multiple of 31 when
    // read as one number. Changing the first byte by 1 shifts that number by 256 and breaks the
    // rule.
    data[0] ^= 0x01;
}
void cutToOneRow(std::uint8_t* data, std::size_t length) {
    // The height, in IHDR: a picture of one row whose data holds many.
    data[4] = data[5] = data[6] = 0;
    // Sizes in the header are stored with the high byte first, so 0, 0, 0, 1 means one row.
    data[7] = 1;
    (void)length;
}
void zeroWidth(std::uint8_t* data, std::size_t) {
    // The width is the first four bytes of the header, ahead of the height.
    data[0] = data[1] = data[2] = data[3] = 0;
}
void breakAdler(std::uint8_t* data, std::size_t length) {
    // A zlib stream ends with an Adler-32 checksum of the unpacked data. Changing its last byte
    // leaves every pixel intact, so only a decoder that reads to the end of the stream can notice.
    data[length - 1] ^= 0x01;
}

TEST_F(ImageCodecTest, DamagedPngsAreRefused) {
    // Picked by position, so changing the order of allPngKinds() changes what is tested here and
    // in the memory test below.
    const Bytes png = pngFile(allPngKinds()[11], 16, 16);  // colour and alpha 8-bit
    // The length of 13 is given because the text holds a zero byte between its keyword and its
    // value: 7 + 1 + 5. One copy goes ahead of the image data and one behind it, since the decoder
    // reads those chunks at different moments.
    const Bytes withText = withChunk(png, "tEXt", std::string("Comment\0hello", 13), "IDAT");
    const Bytes withLateText = withChunk(png, "tEXt", std::string("Comment\0hello", 13), "IEND");
    struct Case {
        const char* what;
        Bytes data;
        const char* mentions;
    };
    // With false the chunk's checksum is made to fit the changed data, so the damage has to be
    // found in the content; with true the old one stays. The cut at 33 bytes keeps the signature
    // of 8 and the whole header chunk of 25: length 4, type 4, data 13, checksum 4.
    const Case cases[] = {
        {"header's checksum", withBadChecksum(png, "IHDR"), "CRC"},
        {"image data's checksum", withBadChecksum(png, "IDAT"), "CRC"},
        {"a text chunk's checksum, before the image", withBadChecksum(withText, "tEXt"), "CRC"},
        {"a text chunk's checksum, after the image", withBadChecksum(withLateText, "tEXt"), "CRC"},
        {"end's checksum", withBadChecksum(png, "IEND"), "CRC"},
        {"image data damaged, checksum made right", withChunkData(png, "IDAT", breakAdler, false),
         ""},
        {"image data damaged, checksum kept", withChunkData(png, "IDAT", flipFirstByte, true), ""},
        {"more image data than rows", withChunkData(png, "IHDR", cutToOneRow, false), ""},
        {"no width", withChunkData(png, "IHDR", zeroWidth, false), "width"},
        {"cut in half", Bytes(png.begin(), png.begin() + png.size() / 2), "cut short"},
        {"header only", Bytes(png.begin(), png.begin() + 33), "cut short"},
        {"signature only", Bytes(png.begin(), png.begin() + 8), "cut short"},
    };
    // Without this, the damaged text cases could be refused merely for holding a text chunk.
    EXPECT_TRUE(ImageCodec::decode(withText)) << "the undamaged text chunk is skipped";
    EXPECT_TRUE(ImageCodec::decode(withLateText));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked<Texture> t = ImageCodec::decode(c.data);
        ASSERT_FALSE(t);
        EXPECT_NE(t.error().find(c.mentions), std::string::npos) << t.error();
        // Callers put the reason into a log line, so it must be a single line.
        EXPECT_EQ(t.error().find('\n'), std::string::npos);
    }
}

// Scan data cut off halfway, with the end marker put back as a careless download would.
Bytes jpegEndingEarly(const Bytes& jpeg) {
    // 0xDA starts the scan. The cut lies halfway between that marker and the end of the file: with
    // the scan at 600 in a file of 1000 bytes, 800 are kept.
    const std::size_t scan = markerAt(jpeg, 0xDA);
    Bytes cut(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>((scan + jpeg.size()) / 2));
    // FF D9 is the end marker. With it the file looks finished, so the decoder has to notice that
    // the scan ran out of data too early.
    cut.insert(cut.end(), {0xFF, 0xD9});
    return cut;
}

// A restart marker the frame never announced, in the middle of the scan data.
Bytes jpegWithAStrayMarker(Bytes jpeg) {
    const std::size_t middle = (markerAt(jpeg, 0xDA) + jpeg.size()) / 2;
    jpeg.at(middle) = 0xFF;
    // FF D0 to FF D7 are restart markers, and D3 is the fourth of them. Scan data holds them only
    // at intervals the file has declared.
    jpeg.at(middle + 1) = 0xD3;
    return jpeg;
}

// The frame header: marker, length, precision, height, width.
Bytes jpegClaiming(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    // 0xC0 marks the frame of a baseline JPEG, so the picture passed in must be of that kind. Two
    // bytes of marker, two of length and one of precision put the height at offset 5.
    const std::size_t frame = markerAt(jpeg, 0xC0);
    // High byte first: 4097 is 0x1001 and is stored as 0x10, 0x01. The scan data isn't touched, so
    // the header may claim a size the data can't fill.
    jpeg.at(frame + 5) = static_cast<std::uint8_t>(height >> 8);
    jpeg.at(frame + 6) = static_cast<std::uint8_t>(height);
    jpeg.at(frame + 7) = static_cast<std::uint8_t>(width >> 8);
    jpeg.at(frame + 8) = static_cast<std::uint8_t>(width);
    return jpeg;
}

TEST_F(ImageCodecTest, DamagedJpegsAreRefused) {
    const Bytes jpeg = jpegFile({"colour", 3}, 64, 64, 90);
    struct Case {
        const char* what;
        Bytes data;
        const char* mentions;
    };
    const Case cases[] = {
        {"cut short", Bytes(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3), "Premature end"},
        {"cut short with its end marker put back", jpegEndingEarly(jpeg), ""},
        {"a stray marker in its data", jpegWithAStrayMarker(jpeg), ""},
        {"signature only", Bytes{0xFF, 0xD8, 0xFF}, ""},
        {"no width", jpegClaiming(jpeg, 0, 64), ""},
        {"no height", jpegClaiming(jpeg, 64, 0), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Checked<Texture> t = ImageCodec::decode(c.data);
        ASSERT_FALSE(t);
        // Every refusal must give a reason, whatever its words.
        EXPECT_FALSE(t.error().empty());
        EXPECT_NE(t.error().find(c.mentions), std::string::npos) << t.error();
    }
}

TEST_F(ImageCodecTest, SidesPast4096AreRefusedFromTheHeader) {
    // The JPEGs claim sizes their data doesn't hold: only the header is read before the refusal,
    // and a claimed size within the limits gets as far as the data.
    const Bytes jpeg = jpegFile({"colour", 3}, 64, 64);
    const PngKind grey = allPngKinds()[3];
    struct Case {
        const char* what;
        Bytes data;
        std::string result;
    };
    // 4096 is the largest side allowed and 4097 the first one refused. Either side alone is enough
    // for a refusal. The JPEG messages name both sides, while the PNG one names only the width.
    const Case cases[] = {
        {"PNG 4096 wide", pngFile(grey, 4096, 1), "decoded 4096 x 1"},
        {"PNG 4096 tall", pngFile(grey, 1, 4096), "decoded 1 x 4096"},
        {"PNG 4097 wide", pngFile(grey, 4097, 1), "Image width exceeds user limit in IHDR"},
        {"JPEG 4097 wide", jpegClaiming(jpeg, 4097, 64), "4097 x 64 is larger than 4096 a side"},
        {"JPEG 8192 tall", jpegClaiming(jpeg, 64, 8192), "64 x 8192 is larger than 4096 a side"},
        {"JPEG 65500 both ways", jpegClaiming(jpeg, 65500, 65500),
         "65500 x 65500 is larger than 4096 a side"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(refusal(c.data), c.result);
    }
    // A claim of 4096 x 64 passes the size check, so this refusal must come from the data, which
    // holds just 64 x 64.
    const std::string tooLittleData = refusal(jpegClaiming(jpeg, 4096, 64));
    EXPECT_NE(tooLittleData.find("premature end"), std::string::npos) << tooLittleData;
}

TEST_F(ImageCodecTest, ProgressiveJpegsMayHaveUpTo64Scans) {
    // Each scan of a progressive JPEG may go over the whole picture again, so a small file with
    // many scans can cost a lot of time without breaking the size limit. The 64th scan is still
    // allowed and the 65th is not.
    const Bytes most = jpegFile({"64 scans", 1, true, 64}, 32, 32);
    const Bytes tooMany = jpegFile({"65 scans", 1, true, 65}, 32, 32);
    const Bytes many = jpegFile({"127 scans", 1, true, 127}, 32, 32);
    EXPECT_EQ(refusal(most), "decoded 32 x 32");
    EXPECT_EQ(refusal(tooMany), "more than 64 scans");
    EXPECT_EQ(refusal(many), "more than 64 scans");
}

TEST_F(ImageCodecTest, PicturesAreFittedWithinTheAskedSizeKeepingTheirShape) {
    struct Case {
        const char* what;
        bool png;
        // The fit is a box to stay within; 0 x 0 means that there is none.
        glm::ivec2 size, fit, result;
    };
    // The smaller of the two ratios decides: 1024 x 1024 in 1280 x 720 is scaled by 720 / 1024 and
    // gives 720 x 720. Parts of a pixel are dropped or rounded, so 333 / 9.99 gives 33, but a side
    // doesn't fall below 1: the sliver's height would be 0.025. A picture smaller than the box
    // isn't enlarged.
    const Case cases[] = {
        {"JPEG, a wide box", false, {1024, 1024}, {1280, 720}, {720, 720}},
        {"JPEG, an eighth and a bit", false, {4000, 1000}, {480, 480}, {480, 120}},
        {"JPEG, odd sizes", false, {999, 333}, {100, 100}, {100, 33}},
        {"JPEG, smaller than the box", false, {64, 48}, {1280, 720}, {64, 48}},
        {"JPEG, no box", false, {64, 48}, {0, 0}, {64, 48}},
        {"PNG, a wide box", true, {400, 400}, {160, 90}, {90, 90}},
        {"PNG, a tall box", true, {400, 200}, {90, 160}, {90, 45}},
        {"PNG, a sliver", true, {4000, 1}, {100, 100}, {100, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes file = c.png ? ImageCodec::encodePng(Texture(c.size.x, c.size.y))
                                 : jpegFile({"colour", 3}, c.size.x, c.size.y);
        // Only the box is set, so no memory budget applies.
        const Checked<Texture> t = ImageCodec::decode(file, {c.fit});
        ASSERT_TRUE(t) << t.error();
        EXPECT_EQ(glm::ivec2(t.value().width(), t.value().height()), c.result);
        // The PNGs are made from textures nothing was drawn on, so only their size can be checked.
        if (c.png)
            continue;
        // The quadrants stay where they were, through the decoder's scaling and ours.
        const glm::vec4 bottomLeft = t.value().getPixel(1, 1);
        // Both samples lie just inside a corner, well away from the borders between quadrants,
        // where scaling mixes the colours.
        const glm::vec4 topRight = t.value().getPixel(c.result.x - 2, c.result.y - 2);
        EXPECT_GT(bottomLeft.b, 0.8f);
        EXPECT_LT(bottomLeft.r, 0.2f);
        EXPECT_GT(topRight.g, 0.8f);
        EXPECT_LT(topRight.r, 0.2f);
    }
}

TEST_F(ImageCodecTest, ABudgetIsSpentAsEachPictureIsAdmittedAndRefusesPastIt) {
    // 64 x 64 RGB is 12288 bytes of pixels, RGBA 16384, whatever size it is fitted to.
    PictureBudget budget(0, 28000);
    // The limits hold a pointer to the budget, so what one decode spends is missing for the next,
    // although the limits themselves are const.
    const DecodeLimits limits{{16, 16}, &budget};
    const Bytes jpeg = jpegFile({"colour", 3}, 64, 64);
    const Bytes png = ImageCodec::encodePng(Texture(64, 64, PixelFormat::RGBA32));
    EXPECT_EQ(refusal(jpeg, limits), "decoded 16 x 16");
    // The charge is for the full 64 * 64 * 3 bytes, not for the 16 x 16 that comes out, because
    // the fitting doesn't make the picture cheaper.
    EXPECT_EQ(budget.pixelBytesLeft(), 28000u - 12288u);
    EXPECT_EQ(refusal(png, limits),
              "64 x 64 would take the pixel memory past what is left (15712 bytes)");
    EXPECT_EQ(budget.pixelBytesLeft(), 15712u) << "a refusal spends nothing";
    // The PNG needed 16384 of the 15712 bytes left and was refused, but the JPEG still fits and
    // leaves 15712 - 12288 = 3424. The same file is then refused the next time.
    EXPECT_EQ(refusal(jpeg, limits), "decoded 16 x 16");
    EXPECT_EQ(refusal(jpeg, limits),
              "64 x 64 would take the pixel memory past what is left "
              "(3424 bytes)");
}

TEST_F(ImageCodecTest, ASixteenBitPngCostsWhatItStoresNotWhatComesOut) {
    // 64 x 64 colour and alpha stores 8 bytes a pixel in 16 bits, 4 in 8: 32768 and 16384.
    const Bytes sixteen = pngFile(allPngKinds()[12], 64, 64);
    const Bytes eight = pngFile(allPngKinds()[11], 64, 64);
    // One byte less than the 16-bit picture needs, so a charge based on the 8-bit result would let
    // it through.
    PictureBudget budget(0, 32767);
    const DecodeLimits limits{{0, 0}, &budget};
    EXPECT_EQ(refusal(sixteen, limits),
              "64 x 64 would take the pixel memory past what is left (32767 bytes)");
    EXPECT_EQ(refusal(eight, limits), "decoded 64 x 64");
    // Again the refusal took nothing: only the 8-bit picture's 64 * 64 * 4 bytes are gone.
    EXPECT_EQ(budget.pixelBytesLeft(), 32767u - 16384u);
}

TEST_F(ImageCodecTest, BilinearRescaleKeepsFlatColourAndBlendsEdges) {
    Texture t(4, 2, PixelFormat::RGBA32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            t.setPixel(x, y, {x < 2 ? 1.0f : 0.0f, 0.5f, 0.0f, 1.0f});
    // Twice the size each way: the left half has full red and the right half none, while green is
    // the same everywhere and must come through unchanged.
    rescaleBilinear(t, 8, 4);
    ASSERT_EQ(t.width(), 8);
    ASSERT_EQ(t.height(), 4);
    EXPECT_EQ(t.format(), PixelFormat::RGBA32);
    EXPECT_NEAR(t.getPixel(0, 0).r, 1.0f, 0.01f);
    EXPECT_NEAR(t.getPixel(7, 3).r, 0.0f, 0.01f);
    EXPECT_NEAR(t.getPixel(4, 1).g, 0.5f, 0.01f);
    // Column 4 of 8 falls between the source columns 1 and 2. With pixel centres lined up that is
    // at 1.75, which gives a red of 0.25. The wide bounds ask only for a blend, which picking the
    // nearest pixel would not give.
    const float middle = t.getPixel(4, 1).r;
    EXPECT_GT(middle, 0.05f);
    EXPECT_LT(middle, 0.95f);
    // A target with no width leaves an empty texture.
    rescaleBilinear(t, 0, 4);
    EXPECT_TRUE(t.empty());
}

}  // namespace
}  // namespace gc::test
