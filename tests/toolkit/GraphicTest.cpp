/*
 * Checks the colour formulas, the mapping between world and pixels, the texture operations and the
 * picture files of Graphic. The texture tests use pictures whose pixels carry their own
 * coordinates as colours, so a result pixel tells which source pixel it came from. Some operations
 * change the given texture and return it, others build a new one, and the tests pin down which.
 * The file tests redirect the data folder and the log, both shared by the whole process, and put
 * them back afterwards.
 */
#include "toolkit/Graphic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/device/DebugLog.h"
#include "platform/image/ImageCodec.h"
#include "platform/storage/DataFolder.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {
namespace {

using glm::vec4;

// Compares red, green, blue and alpha in turn and names the channel index on failure.
void expectColour(vec4 got, vec4 want) {
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(got[i], want[i], 1e-5f) << "channel " << i;
}

TEST(GraphicColour, FormulasGiveTheDocumentedValues) {
    struct Case {
        const char* what;
        vec4 got, want;
    };
    // ToGray2 gives the mean of the three channels plus 0.1, unclamped: (0.3 + 0.6 + 0) / 3 + 0.1
    // = 0.4, and white gives 1.1. ToGray squeezes black to white into 0.6 to 0.8. Get32BitColor
    // rounds down to eighths: 0.99 * 8 = 7.92 becomes 7 / 8 = 0.875, and 0.124 falls to 0. Alpha
    // passes through in all three.
    const Case cases[] = {
        {"ToGray black", Graphic::ToGray({0, 0, 0, 0.3f}), {0.6f, 0.6f, 0.6f, 0.3f}},
        {"ToGray white", Graphic::ToGray({1, 1, 1, 1}), {0.8f, 0.8f, 0.8f, 1}},
        {"ToGray2 white", Graphic::ToGray2({1, 1, 1, 0.5f}), {1.1f, 1.1f, 1.1f, 0.5f}},
        {"ToGray2 mixed", Graphic::ToGray2({0.3f, 0.6f, 0, 1}), {0.4f, 0.4f, 0.4f, 1}},
        {"Get32BitColor",
         Graphic::Get32BitColor({0.99f, 0.5f, 0.124f, 0.33f}),
         {0.875f, 0.5f, 0, 0.33f}},
        {"Get32BitColor one", Graphic::Get32BitColor({1, 1, 1, 1}), {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectColour(c.got, c.want);
    }
    EXPECT_NEAR(Graphic::ColorDifference({1, 1, 1, 1}, {0, 0, 0, 0}), 10.0f, 1e-5f);
    // Differences of 0.5 in red and in green add up to 1.5 and not 1, so ColorDifference weighs
    // its channels.
    EXPECT_NEAR(Graphic::ColorDifference({0.5f, 0, 0, 0}, {0, 0.5f, 0, 0}), 1.5f, 1e-5f);
    // Here the plain distances count and alpha doesn't: 1 + 1 + 0.5 = 2.5, although the alphas
    // differ by 1.
    EXPECT_NEAR(Graphic::ColorDifference2({1, 0, 0.5f, 1}, {0, 1, 0, 0}), 2.5f, 1e-5f);
}

TEST(GraphicColour, HexReadsThreePairsAndRejectsAnythingElse) {
    struct Case {
        const char* hex;
        bool ok;
        vec4 colour;
    };
    // Six hex digits of either case are read and what follows them is ignored, so the ZZZ does no
    // harm. A leading #, a space or fewer than six digits is refused. Alpha comes out as 1.
    const Case cases[] = {
        {"FF8000", true, {1, 128 / 255.0f, 0, 1}},
        {"ff8000", true, {1, 128 / 255.0f, 0, 1}},
        {"0a0B0cZZZ", true, {10 / 255.0f, 11 / 255.0f, 12 / 255.0f, 1}},
        {"#FF8000", false, {}},
        {"FF80", false, {}},
        {"FF800", false, {}},
        {"", false, {}},
        {"GG8000", false, {}},
        {"FF 800", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const Checked<vec4> result = Graphic::HexToColor(c.hex);
        // Stops the test if the outcome is not the expected one, because the value and the error
        // below are each read only for their own outcome.
        ASSERT_EQ(result.ok(), c.ok);
        if (c.ok)
            expectColour(result.value(), c.colour);
        else
            EXPECT_NE(result.error().find(c.hex), std::string::npos);
    }
    // Channels are cut down and not rounded: 0.5 * 255 = 127.5 becomes 7F. Alpha is dropped.
    EXPECT_EQ(Graphic::ColorToHex({1, 0.5f, 0, 0.2f}), "FF7F00");
    EXPECT_EQ(Graphic::ColorToHex({0.02f, 0, 1, 1}), "0500FF");
    // Channels outside 0 to 1 are held to that range before they are written.
    EXPECT_EQ(Graphic::ColorToHex({1.5f, -0.2f, 0.5f, 1}), "FF007F");
}

TEST(GraphicMapping, WorldAndPixelsMapBothWays) {
    // The world area spans x 8 to 12 and y -5 to -3, which gives 2 pixels per unit across and 3
    // per unit up. Its lower left corner is pixel (0, 0).
    const glm::vec2 centre{10, -4}, worldSize{4, 2};
    const glm::ivec2 pixels{8, 6};
    EXPECT_EQ(Graphic::WorldToImagePixel(centre, centre, worldSize, pixels), glm::ivec2(4, 3));
    EXPECT_EQ(Graphic::WorldToImagePixel({8, -5}, centre, worldSize, pixels), glm::ivec2(0, 0));
    // A point outside the area is not clamped: one unit left and one below the corner gives (-2,
    // -3), so a caller has to check the range.
    EXPECT_EQ(Graphic::WorldToImagePixel({7, -6}, centre, worldSize, pixels), glm::ivec2(-2, -3));
    // Both corners and a pixel inside must survive the way to the world and back, which fails if
    // the position returned falls into a neighbouring pixel.
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(7, 5), glm::ivec2(3, 1)}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
        const glm::vec2 world = Graphic::ImageToWorldPosition(p, centre, worldSize, pixels);
        EXPECT_EQ(Graphic::WorldToImagePixel(world, centre, worldSize, pixels), p);
    }
}

// Each pixel tells where it came from: red is x / 10, green is y / 10.
Texture numbered(int width, int height) {
    // Blue stays at 0.5 so that no numbered pixel can pass for white. Coordinates above 10 would
    // all saturate at 1, so tests read only pixels from columns and rows up to 10.
    Texture t(width, height, PixelFormat::RGB24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            t.setPixel(x, y, {x / 10.0f, y / 10.0f, 0.5f, 1});
    return t;
}

// The source pixel a texture's pixel came from, or (-1, -1) for white.
glm::ivec2 origin(const Texture& t, int x, int y) {
    const vec4 c = t.getPixel(x, y);
    if (c.r > 0.99f && c.g > 0.99f && c.b > 0.99f)
        return {-1, -1};
    // Rounds to the nearest whole number, because a tenth stored in a byte comes back slightly
    // off.
    return {static_cast<int>(std::lround(c.r * 10)), static_cast<int>(std::lround(c.g * 10))};
}

TEST(GraphicTexture, RescaleKeepsTheAspectAndNeverEnlarges) {
    struct Case {
        int w, h, size, wantW, wantH;
    };
    // The longer side becomes `size` and the other follows, cut down: 200 * 100 / 300 = 66.7 gives
    // 66. A picture already smaller than `size` stays as it is. For 7 x 3 to 2 the height is 3 * 2
    // / 7 = 0.86, which is cut to 0.
    const Case cases[] = {
        {400, 200, 100, 100, 50}, {300, 300, 100, 100, 100}, {100, 300, 1000, 100, 300},
        {200, 300, 100, 66, 100}, {7, 3, 2, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " to " << c.size);
        Texture t(c.w, c.h, PixelFormat::RGB24);
        Texture& out = Graphic::RescaleTexture(t, c.size);
        // The result is the same object, resized in place, so the caller's texture has changed.
        EXPECT_EQ(&out, &t);
        // A texture with no height has no width either, so the 2 computed for 7 x 3 is not what it
        // reports.
        EXPECT_EQ(t.width(), c.wantH == 0 ? 0 : c.wantW);
        EXPECT_EQ(t.height(), c.wantH);
    }
}

TEST(GraphicTexture, CropOntoACanvasCentresTheSourceOnWhite) {
    const Texture source = numbered(4, 4);
    struct Case {
        int size;
        glm::ivec2 at, from;
    };
    // The offset is half the difference of the sizes, cut towards zero: (6 - 4) / 2 = 1 gives the
    // frame, and (5 - 4) / 2 = 0 leaves the odd column and row of white at the right and the top.
    const Case cases[] = {
        // 6 x 6: a one-pixel white frame.
        {6, {0, 0}, {-1, -1}},
        {6, {1, 1}, {0, 0}},
        {6, {4, 4}, {3, 3}},
        {6, {5, 3}, {-1, -1}},
        // 2 x 2: the centre of the source.
        {2, {0, 0}, {1, 1}},
        {2, {1, 1}, {2, 2}},
        // 5 x 5: white only in the last column and the top row.
        {5, {0, 0}, {0, 0}},
        {5, {3, 3}, {3, 3}},
        {5, {4, 0}, {-1, -1}},
        {5, {0, 4}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " at " << c.at.x << "," << c.at.y);
        const auto out = Graphic::CropTexture(source, c.size, c.size);
        EXPECT_EQ(out->format(), PixelFormat::RGB24);
        // The pixels are applied once for the whole picture, not once for each pixel.
        EXPECT_EQ(out->applyCount(), 1u);
        EXPECT_EQ(origin(*out, c.at.x, c.at.y), c.from);
    }
}

TEST(GraphicTexture, CropToARatioFollowsThePivotWithinTheSource) {
    const Texture wide = numbered(20, 10);
    struct Case {
        glm::vec2 pivot;
        int left;
    };
    // The pivot is the wanted centre of the cut, held within the source. The cut is 10 wide, so
    // its left edge is 20 * pivot - 5: 0.5 gives 5, 0.3 gives 1, 0 gives -5 and is held at 0, and
    // 1 gives 15 and is held at 10. The full height is used, so the pivot's y changes nothing.
    const Case cases[] = {{{0.5f, 0.5f}, 5}, {{0, 0.5f}, 0}, {{1, 0.5f}, 10}, {{0.3f, 0.9f}, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pivot.x);
        // With a pivot, the two numbers are a ratio and not a size in pixels as in the test above.
        const auto out = Graphic::CropTexture(wide, 1, 1, c.pivot);
        ASSERT_EQ(out->width(), 10);
        ASSERT_EQ(out->height(), 10);
        EXPECT_EQ(origin(*out, 0, 0), glm::ivec2(c.left, 0));
    }
    // At 2 : 1 the full width leaves a height of 5. A centre at the top edge would start the cut
    // at 7.5, which is held at 5.
    const auto tall = Graphic::CropTexture(numbered(10, 10), 2, 1, {0.5f, 1.0f});
    EXPECT_EQ(tall->width(), 10);
    EXPECT_EQ(tall->height(), 5);
    EXPECT_EQ(origin(*tall, 0, 0), glm::ivec2(0, 5));
}

TEST(GraphicTexture, RotateTurnsAQuarterClockwise) {
    const Texture source = numbered(2, 1);
    const auto out = Graphic::RotateTexture(source);
    ASSERT_EQ(out->width(), 1);
    ASSERT_EQ(out->height(), 2);
    // The source is RGB24 without alpha, so the format is RotateTexture's own choice and not
    // copied.
    EXPECT_EQ(out->format(), PixelFormat::RGBA32);
    EXPECT_TRUE(out->mipmaps());
    // Row 0 is the bottom one, so the left pixel ends at the top and the right pixel below it.
    EXPECT_EQ(origin(*out, 0, 1), glm::ivec2(0, 0));
    EXPECT_EQ(origin(*out, 0, 0), glm::ivec2(1, 0));
}

TEST(GraphicTexture, GreyScaleChangesTheTextureInPlace) {
    Texture t(2, 1, PixelFormat::RGBA32);
    t.setPixel(0, 0, {0.3f, 0.3f, 0.3f, 0.4f});
    t.setPixel(1, 0, {1, 1, 1, 1});
    Texture& out = Graphic::GrayScaleTexture(t);
    EXPECT_EQ(&out, &t);
    // The tolerance is just over 1 / 255, one step of the byte that stores the channel.
    EXPECT_NEAR(t.getPixel(0, 0).g, 0.4f, 0.004f);
    EXPECT_NEAR(t.getPixel(0, 0).a, 0.4f, 0.004f);
    EXPECT_NEAR(t.getPixel(1, 0).r, 1.0f, 0.004f);  // 1.1, held by the byte it is kept in
    EXPECT_EQ(t.applyCount(), 1u);
}

class GraphicFiles : public ::testing::Test {
  protected:
    // With no sink the expected refusals are not printed, while DebugLog::lines() still keeps them
    // for the tests to read.
    GraphicFiles() {
        DataFolder::setCurrent(folder.path());
        DebugLog::setSink(nullptr);
    }
    ~GraphicFiles() override {
        DataFolder::setCurrent({});
        DebugLog::setSink(&std::cerr);
    }
    TempFolder folder;
};

TEST_F(GraphicFiles, SaveAndLoadRoundTripThroughTheDataFolder) {
    const Texture source = numbered(5, 3);
    Graphic::SaveImage(source, "picture.png");
    const auto sprite = Graphic::LoadImage("picture.png");
    ASSERT_TRUE(sprite);
    // PNG is lossless, so the bytes must match exactly.
    EXPECT_EQ(sprite->texture->bytes(), source.bytes());
    EXPECT_EQ(sprite->texture->wrapMode, WrapMode::Clamp);
    EXPECT_EQ(sprite->rect, glm::vec4(0, 0, 5, 3));
    EXPECT_EQ(sprite->pivot, glm::vec2(0.5f));
    EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);

    const auto before = std::filesystem::file_size(folder / "picture.png");
    // With false as the last argument an existing file is kept. The 9 x 9 picture would change the
    // file size, which is what the check relies on. By default, as in the next save, the file is
    // replaced.
    Graphic::SaveImage(numbered(9, 9), "picture.png", false);
    EXPECT_EQ(std::filesystem::file_size(folder / "picture.png"), before);
    Graphic::SaveImage(numbered(9, 9), "picture.png");
    EXPECT_EQ(Graphic::LoadImage("picture.png")->texture->width(), 9);
    EXPECT_EQ(Graphic::LoadImage("missing.png"), nullptr);
}

TEST_F(GraphicFiles, NamesReachingOutsideTheDataFolderAreRefusedWithALogLine) {
    // The data folder is a sub-folder, so a picture beside it can be reached by a bad name.
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directory(data);
    DataFolder::setCurrent(data);
    const Texture picture = numbered(4, 4);
    const std::vector<std::uint8_t> png = ImageCodec::encodePng(picture);
    std::ofstream(folder / "beside.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Four ways out of the folder: a plain step up, an absolute path, a detour through a
    // sub-folder, and a step up written with a backslash.
    const std::string names[] = {"../beside.png", (folder / "beside.png").string(),
                                 "sub/../../beside.png", "..\\beside.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        DebugLog::clear();
        EXPECT_EQ(Graphic::LoadImage(name), nullptr);
        Graphic::SaveImage(picture, name);
        // One line from the load and one from the save.
        EXPECT_EQ(DebugLog::lines().size(), 2u);
        for (const std::string& line : DebugLog::lines())
            EXPECT_NE(line.find("refused"), std::string::npos) << line;
    }
    // The picture outside keeps its size, and no refused save has left a file in the data folder.
    EXPECT_EQ(std::filesystem::file_size(folder / "beside.png"), png.size());
    EXPECT_TRUE(std::filesystem::is_empty(data));
}

TEST_F(GraphicFiles, UnreadablePictureLoadsAsAnEmptyTextureWithOneLine) {
    std::ofstream(folder / "notes.jpg") << "not a picture";
    const struct {
        const char* file;
        const char* line;
    } cases[] = {{"notes.jpg", "notes.jpg refused: neither a PNG nor a JPEG file"},
                 {"absent.jpg", "absent.jpg refused: No such file or directory"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        DebugLog::clear();
        // Takes a full path, where LoadImage() takes a name in the data folder. On failure it
        // still returns a texture, so callers test empty() and not for null.
        const auto t = Graphic::LoadTexture((folder / c.file).string());
        EXPECT_TRUE(t->empty());
        EXPECT_EQ(t->wrapMode, WrapMode::Clamp);
        // Must stop here on a mismatch, because the next line reads the first entry.
        ASSERT_EQ(DebugLog::lines().size(), 1u);
        EXPECT_NE(DebugLog::lines()[0].find(c.line), std::string::npos) << DebugLog::lines()[0];
    }
}

}  // namespace
}  // namespace gc::test
