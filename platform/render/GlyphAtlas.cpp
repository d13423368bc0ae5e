/*
 * Draws each glyph once, on first use, into a one-byte-per-pixel image of fixed width, and lays
 * out text from the cached results. Glyphs fill shelves from left to right, and a new shelf opens
 * below when a row is full. Layout and measuring share one walk over the text, so their sizes
 * agree.
 */
#include "platform/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

namespace gc {

namespace {
// Empty pixels around every bitmap, so filtering never picks up a neighbour.
constexpr int kPadding = 1;
}  // namespace

GlyphAtlas::GlyphAtlas(std::shared_ptr<const Font> font, float pixelSize)
    : font_(std::move(font)), pixelSize_(pixelSize), scale_(font_->scaleForSize(pixelSize)) {
    const Font::LineMetrics m = font_->lineMetrics();
    ascent_ = m.ascent * scale_;
    // Descent is negative, so subtracting it adds: 1500, -500 and a gap of 0 make 2000 units.
    lineHeight_ = (m.ascent - m.descent + m.lineGap) * scale_;
    pixels_.assign(static_cast<std::size_t>(kWidth) * height_, 0);
}

// Finds room for a bitmap, or returns false when it is too wide or the image may not grow enough.
// The first glyph, if 10 wide, takes columns 1 to 10, and the next starts at 12, leaving column 11
// empty.
bool GlyphAtlas::place(int w, int h, int* x, int* y) {
    if (w + 2 * kPadding > kWidth)
        return false;
    if (shelfX_ + w + kPadding > kWidth) {
        shelfY_ += shelfHeight_ + kPadding;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    const int bottom = shelfY_ + kPadding + h + kPadding;
    if (bottom > kMaxHeight)
        return false;
    if (bottom > height_) {
        while (height_ < bottom)
            height_ *= 2;
        // The width is fixed, so growing only appends rows and glyphs already placed keep their
        // pixel positions.
        pixels_.resize(static_cast<std::size_t>(kWidth) * height_, 0);
    }
    *x = shelfX_ + kPadding;
    *y = shelfY_ + kPadding;
    shelfX_ += w + kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + kPadding);
    return true;
}

const Glyph& GlyphAtlas::glyph(char32_t codepoint) {
    const auto found = glyphs_.find(codepoint);
    if (found != glyphs_.end())
        return found->second;

    Glyph g;
    g.index = font_->glyphIndex(codepoint);
    g.advance = font_->advance(g.index) * scale_;
    const Font::Box box = font_->bitmapBox(g.index, scale_);
    const int w = box.x1 - box.x0, h = box.y1 - box.y0;
    int x = 0, y = 0;
    if (w > 0 && h > 0 && place(w, h, &x, &y)) {
        font_->rasterize(g.index, scale_, &pixels_[static_cast<std::size_t>(y) * kWidth + x], w, h,
                         kWidth);
        g.x = x, g.y = y, g.width = w, g.height = h;
        g.offset = {static_cast<float>(box.x0), static_cast<float>(box.y0)};
        // Counts changes to the pixels; a glyph that drew nothing leaves it alone.
        ++revision_;
    }
    // Blank glyphs and those that found no room are cached too, so they are not tried again and
    // still move the pen.
    return glyphs_.emplace(codepoint, g).first->second;
}

float GlyphAtlas::kerning(const Glyph& left, const Glyph& right) const {
    return font_->kerning(left.index, right.index) * scale_;
}

namespace {

// Calls onGlyph with each glyph, its pen position and its line from 0, and returns the size of the
// whole text. Empty text has no lines and zero height; a closing newline counts as one more line.
template <class OnGlyph>
glm::vec2 walkText(GlyphAtlas& atlas, std::u32string_view text, OnGlyph&& onGlyph) {
    float pen = 0, widest = 0;
    int lines = text.empty() ? 0 : 1;
    // Points into the atlas's cache, so entries must stay put while glyph() adds others. Cleared
    // at a newline, as kerning does not cross lines.
    const Glyph* previous = nullptr;
    for (char32_t c : text) {
        if (c == U'\n') {
            widest = std::max(widest, pen);
            pen = 0;
            ++lines;
            previous = nullptr;
            continue;
        }
        if (c < 0x20 || c == 0x7F)
            continue;
        const Glyph& g = atlas.glyph(c);
        if (previous)
            pen += atlas.kerning(*previous, g);
        onGlyph(g, pen, lines - 1);
        pen += g.advance;
        previous = &g;
    }
    return {std::max(widest, pen), lines * atlas.lineHeight()};
}

}  // namespace

TextLayout layoutText(GlyphAtlas& atlas, std::u32string_view text, glm::vec2 topLeft) {
    TextLayout layout;
    layout.size = walkText(atlas, text, [&](const Glyph& g, float pen, int line) {
        if (g.width == 0)
            return;
        const float baseline = topLeft.y + atlas.ascent() + line * atlas.lineHeight();
        // Only the drawn corner is rounded to whole pixels; the pen keeps its fraction, so
        // rounding errors don't add up along a line.
        const glm::vec2 min(std::round(topLeft.x + pen + g.offset.x),
                            std::round(baseline + g.offset.y));
        const glm::vec2 size(g.width, g.height);
        layout.quads.push_back({min, min + size, glm::vec2(g.x, g.y), glm::vec2(g.x, g.y) + size});
    });
    return layout;
}

// Measuring also draws glyphs not yet cached into the atlas, so it can change the image.
glm::vec2 measureText(GlyphAtlas& atlas, std::u32string_view text) {
    return walkText(atlas, text, [](const Glyph&, float, int) {});
}

}  // namespace gc
