#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/Font.h"

namespace gc {

// Where a glyph's bitmap sits in its atlas and how it stands on the line.
struct Glyph {
    int index = 0;              // in the font; 0 is the missing-glyph shape
    int x = 0, y = 0;           // atlas pixels of the bitmap's top-left
    int width = 0, height = 0;  // 0 for blank glyphs such as the space
    glm::vec2 offset{0.0f};     // pen on the baseline to the bitmap's top-left, y down
    float advance = 0;          // pixels
};

// The glyphs of one font at one size, rasterised on first use into a one-channel coverage
// bitmap that grows downwards as it fills. Text of any script the font covers can be shown
// without baking a fixed set of characters first.
class GlyphAtlas {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kMaxHeight = 4096;

    GlyphAtlas(std::shared_ptr<const Font> font, float pixelSize);

    float pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }  // pixels above the baseline
    float lineHeight() const { return lineHeight_; }

    // Code points the font lacks share its missing-glyph shape. A glyph that no longer fits
    // keeps its advance but has no bitmap.
    const Glyph& glyph(char32_t codepoint);
    float kerning(const Glyph& left, const Glyph& right) const;

    int width() const { return kWidth; }
    int height() const { return height_; }
    // width() × height() bytes, row by row from the top.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Goes up whenever pixels() change, so a texture knows to upload again.
    std::uint64_t revision() const { return revision_; }

  private:
    bool place(int w, int h, int* x, int* y);

    std::shared_ptr<const Font> font_;
    float pixelSize_;
    float scale_;
    float ascent_;
    float lineHeight_;
    std::unordered_map<char32_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;
    int height_ = 128;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t revision_ = 0;
};

// One glyph of laid-out text: a rectangle on screen (pixels, y down) and its bitmap in the
// atlas (atlas pixels).
struct GlyphQuad {
    glm::vec2 min, max;
    glm::vec2 atlasMin, atlasMax;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    glm::vec2 size{0.0f};  // widest line's advance × lines × line height
};

// Lays out text from `topLeft`, a line per '\n'. Quads land on whole pixels so text stays
// sharp. Other control characters take no room.
TextLayout layoutText(GlyphAtlas& atlas, std::u32string_view text, glm::vec2 topLeft);
glm::vec2 measureText(GlyphAtlas& atlas, std::u32string_view text);

}  // namespace gc
