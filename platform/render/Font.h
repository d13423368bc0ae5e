#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Checked.h"

namespace gc {

// A TrueType font kept in memory, asked for glyph shapes and sizes in font units scaled to
// pixels. Thread-compatible: glyph atlases only read it.
class Font {
  public:
    // Refused when the file can't be read or isn't a font.
    static Checked<std::shared_ptr<const Font>> load(const std::filesystem::path& file);
    static Checked<std::shared_ptr<const Font>> fromBytes(std::vector<unsigned char> bytes);
    ~Font();

    // Pixels per font unit for an em of `pixels`, the usual meaning of a font size.
    float scaleForSize(float pixels) const;

    struct LineMetrics {
        float ascent, descent, lineGap;  // font units; descent is negative
    };
    LineMetrics lineMetrics() const;

    // 0 is the font's "missing glyph" shape.
    int glyphIndex(char32_t codepoint) const;
    float advance(int glyph) const;  // font units
    float kerning(int left, int right) const;

    struct Box {
        int x0, y0, x1, y1;  // pixels from the pen on the baseline, y down
    };
    Box bitmapBox(int glyph, float scale) const;
    // Draws the glyph's coverage into `out` (width × height, `stride` bytes a row).
    void rasterize(int glyph, float scale, unsigned char* out, int width, int height,
                   int stride) const;

  private:
    struct Data;
    explicit Font(std::unique_ptr<Data> data);
    std::unique_ptr<Data> data_;
};

}  // namespace gc
