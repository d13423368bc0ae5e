/*
 * Runs a real installed font through loading, rasterising, packing, measuring and layout. The font
 * is loaded once and shared, while each test builds its own atlas, so glyphs packed by one test
 * can't affect another. Glyphs are checked through the rectangles the atlas hands out, which are
 * read back from its pixels. The text tests compare whole strings with the advances, kerning and
 * line height of the same atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>

#include "platform/render/Font.h"
#include "platform/render/GlyphAtlas.h"

namespace gc::test {
namespace {

// From fonts-dejavu-core, which the build installs.
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The static is filled by the first call only, so a failed load is reported once and later callers
// just get null. That is why tests check the pointer before relying on glyphs.
std::shared_ptr<const Font> sharedFont() {
    static const std::shared_ptr<const Font> font = [] {
        Checked<std::shared_ptr<const Font>> f = Font::load(kFontFile);
        if (!f)
            ADD_FAILURE() << f.error();
        return f ? std::move(f).take() : nullptr;
    }();
    return font;
}

bool hasInk(const GlyphAtlas& atlas, const Glyph& g) {
    // Pixels are one byte each, row after row: in an atlas 256 wide, the pixel at (3, 2) is entry
    // 2 * 256 + 3 = 515. A glyph with no width or height has no ink.
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x)
            if (atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x] != 0)
                return true;
    return false;
}

// Copies the glyph's rows without their place in the atlas, so copies taken before and after the
// atlas grows can be compared directly.
std::vector<std::uint8_t> bitmapOf(const GlyphAtlas& atlas, const Glyph& g) {
    std::vector<std::uint8_t> out;
    for (int y = g.y; y < g.y + g.height; ++y)
        for (int x = g.x; x < g.x + g.width; ++x)
            out.push_back(atlas.pixels()[static_cast<std::size_t>(y) * atlas.width() + x]);
    return out;
}

TEST(FontLoading, RefusesWhatIsNotAFontWithOneLine) {
    const auto missing = Font::load("/no/such/font.ttf");
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error().find("/no/such/font.ttf"), std::string::npos) << missing.error();

    for (const std::string& bytes :
         {std::string(), std::string("abc"), std::string("this is plain text, not a font file")}) {
        const auto font = Font::fromBytes({bytes.begin(), bytes.end()});
        EXPECT_FALSE(font);
        EXPECT_EQ(font.error(), "not a TrueType font");
    }
}

class GlyphAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(sharedFont(), nullptr) << "install fonts-dejavu-core"; }
    GlyphAtlas atlas{sharedFont(), 24};
};

TEST_F(GlyphAtlasTest, RasterisesEachGlyphOnceWithInkInItsRectangle) {
    const Glyph a = atlas.glyph(U'A');
    EXPECT_GT(a.width, 0);
    EXPECT_GT(a.height, 0);
    EXPECT_GT(a.advance, 0);
    EXPECT_TRUE(hasInk(atlas, a));
    // An unchanged revision shows that the second lookup reused the stored glyph instead of
    // drawing it again.
    const auto revision = atlas.revision();
    const Glyph again = atlas.glyph(U'A');
    EXPECT_EQ(atlas.revision(), revision);
    EXPECT_EQ(again.x, a.x);
    EXPECT_EQ(again.y, a.y);
    // Standing on the baseline: the top is above it, a cap's bottom on it.
    EXPECT_LT(a.offset.y, 0);
    // Offsets grow downwards from the baseline: a bitmap 18 px tall with an offset of -18 ends at
    // 0. The one pixel allowed covers rounding to whole rows.
    EXPECT_NEAR(a.offset.y + a.height, 0, 1);
}

TEST_F(GlyphAtlasTest, BlankAndMissingGlyphsKeepTheirAdvance) {
    const Glyph space = atlas.glyph(U' ');
    EXPECT_EQ(space.width, 0);
    EXPECT_GT(space.advance, 0);
    // Not in the font: drawn as its missing-glyph box rather than dropped.
    const Glyph missing = atlas.glyph(U'\u4E00');
    // TrueType reserves glyph index 0 for characters the font lacks.
    EXPECT_EQ(missing.index, 0);
    EXPECT_GT(missing.advance, 0);
    EXPECT_TRUE(hasInk(atlas, missing));
}

TEST(GlyphAtlasPacking, GlyphsNeverOverlapAndSurviveTheAtlasGrowing) {
    ASSERT_NE(sharedFont(), nullptr);
    // Large enough that the 94 printable ASCII and 64 Cyrillic characters below outgrow the
    // starting height.
    GlyphAtlas big(sharedFont(), 90);
    const Glyph first = big.glyph(U'g');
    const std::vector<std::uint8_t> firstBitmap = bitmapOf(big, first);
    const int startHeight = big.height();

    std::vector<Glyph> glyphs{first};
    for (char32_t c = U'!'; c <= U'~'; ++c)
        glyphs.push_back(big.glyph(c));
    for (char32_t c = U'\u0410'; c <= U'\u044F'; ++c)
        glyphs.push_back(big.glyph(c));  // Cyrillic

    EXPECT_GT(big.height(), startHeight);
    EXPECT_EQ(big.pixels().size(), static_cast<std::size_t>(big.width()) * big.height());
    // Looked up afresh, so both the stored rectangle and the pixels carried over by the growth
    // must still be right.
    EXPECT_EQ(bitmapOf(big, big.glyph(U'g')), firstBitmap);
    // The rectangles were handed out at different stages of growth, yet all are held against the
    // final atlas: growing must not invalidate a glyph a caller already has.
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& a = glyphs[i];
        if (a.width == 0)
            continue;
        EXPECT_GE(a.x, 0);
        EXPECT_GE(a.y, 0);
        EXPECT_LE(a.x + a.width, big.width());
        EXPECT_LE(a.y + a.height, big.height());
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const Glyph& b = glyphs[j];
            // The letter g is in the list twice, and characters may share a glyph, so equal
            // indices rightly share a rectangle.
            if (b.width == 0 || b.index == a.index)
                continue;
            // Two rectangles are apart if a gap exists along either axis. Touching is allowed: one
            // ending at x = 10 and another starting there pass.
            const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x ||
                               a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << "glyphs " << a.index << " and " << b.index << " overlap";
        }
    }
}

TEST(GlyphAtlasPacking, AGlyphTooBigForTheAtlasStillAdvances) {
    ASSERT_NE(sharedFont(), nullptr);
    // At this size the W can't be packed. It must come back as a blank that still advances, so the
    // text after it keeps its place.
    GlyphAtlas huge(sharedFont(), 1500);
    const Glyph w = huge.glyph(U'W');
    EXPECT_EQ(w.width, 0);
    EXPECT_GT(w.advance, 0);
}

class TextMeasuring : public GlyphAtlasTest {};

TEST_F(TextMeasuring, EmptyTextTakesNoRoom) {
    EXPECT_EQ(measureText(atlas, U""), glm::vec2(0.0f));
    EXPECT_TRUE(layoutText(atlas, U"", {5, 5}).quads.empty());
}

TEST_F(TextMeasuring, WidthIsTheAdvancesWithKerningAndLinesStack) {
    const glm::vec2 one = measureText(atlas, U"A");
    EXPECT_FLOAT_EQ(one.x, atlas.glyph(U'A').advance);
    EXPECT_FLOAT_EQ(one.y, atlas.lineHeight());

    const Glyph& t = atlas.glyph(U'T');
    const Glyph& o = atlas.glyph(U'o');
    // Kerning is added once, between the two letters, and not after the last.
    EXPECT_FLOAT_EQ(measureText(atlas, U"To").x, t.advance + atlas.kerning(t, o) + o.advance);

    // The widest line is in the middle, so taking the width of the first or last line would fail.
    const glm::vec2 two = measureText(atlas, U"a\nwide line\nb");
    EXPECT_FLOAT_EQ(two.x, measureText(atlas, U"wide line").x);
    EXPECT_FLOAT_EQ(two.y, 3 * atlas.lineHeight());
    // Control characters other than the line break take no room.
    EXPECT_FLOAT_EQ(measureText(atlas, U"a\tb\r").x, measureText(atlas, U"ab").x);
}

TEST_F(TextMeasuring, LargerSizesAreProportionallyWider) {
    GlyphAtlas twice(sharedFont(), 48);
    const float small = measureText(atlas, U"Level complete").x;
    // Advances needn't scale exactly, so 3% of the smaller width is allowed: 100 px at size 24 may
    // become 197 to 203 at 48.
    EXPECT_NEAR(measureText(twice, U"Level complete").x, 2 * small, 0.03 * small);
    EXPECT_NEAR(twice.lineHeight(), 2 * atlas.lineHeight(), 0.5);
}

TEST_F(TextMeasuring, LayoutPutsOneWholePixelQuadPerInkedGlyphInReadingOrder) {
    // Fractions on both axes, so that the whole-pixel check below tests real rounding.
    const glm::vec2 origin(10.25f, 20.5f);
    const TextLayout layout = layoutText(atlas, U"ab c\nde", origin);
    ASSERT_EQ(layout.quads.size(), 5u);  // the space has no ink
    EXPECT_EQ(layout.size, measureText(atlas, U"ab c\nde"));
    for (const GlyphQuad& q : layout.quads) {
        EXPECT_EQ(q.min, glm::round(q.min));
        // Equal sizes on screen and in the atlas mean one atlas pixel per screen pixel, with no
        // resampling.
        EXPECT_EQ(q.max - q.min, q.atlasMax - q.atlasMin);
        // A glyph may start slightly left of the pen, so the limit here is 10 - 2 = 8.
        EXPECT_GE(q.min.x, std::floor(origin.x) - 2);
    }
    // a, b, c left to right on one line; d starts the next line back at the left.
    EXPECT_LT(layout.quads[0].min.x, layout.quads[1].min.x);
    EXPECT_LT(layout.quads[1].min.x, layout.quads[2].min.x);
    EXPECT_LT(layout.quads[3].min.x, layout.quads[1].min.x);
    const float lineStep = layout.quads[4].max.y - layout.quads[2].max.y;  // e under c: no descent
    EXPECT_NEAR(lineStep, atlas.lineHeight(), 1.0f);
    // Text hangs below its top-left corner.
    EXPECT_GE(layout.quads[1].min.y, origin.y - 1);
}

}  // namespace
}  // namespace gc::test
