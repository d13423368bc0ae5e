/*
 * Wraps stb_truetype around font bytes held in memory. Both ways of loading end in fromBytes,
 * which checks the data and sets up the reader before a Font exists, so the queries below need no
 * check of their own. They pass glyph indices, not characters, so glyphIndex comes first.
 */
#include "platform/render/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace gc {

// The reader's info points into the bytes, so the two live and die together and the bytes must not
// change after loading.
struct Font::Data {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
};

Font::Font(std::unique_ptr<Data> data) : data_(std::move(data)) {}
// Defined here because the unique_ptr can delete Data only where its full type is known.
Font::~Font() = default;

using LoadedFont = Checked<std::shared_ptr<const Font>>;

LoadedFont Font::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return LoadedFont::failure("cannot read the font " + file.string());
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    LoadedFont font = fromBytes(std::move(bytes));
    if (!font)
        return LoadedFont::failure(file.string() + ": " + font.error());
    return font;
}

LoadedFont Font::fromBytes(std::vector<unsigned char> bytes) {
    auto data = std::make_unique<Data>();
    // Moved in before the reader starts, since it keeps the address it is given.
    data->bytes = std::move(bytes);
    // The reader trusts the offset table; a file too short for one is refused before it looks.
    const int offset =
        data->bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(data->bytes.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&data->info, data->bytes.data(), offset))
        return LoadedFont::failure("not a TrueType font");
    // The constructor is private, which rules out make_shared.
    return LoadedFont::success(std::shared_ptr<const Font>(new Font(std::move(data))));
}

float Font::scaleForSize(float pixels) const {
    return stbtt_ScaleForMappingEmToPixels(&data_->info, pixels);
}

Font::LineMetrics Font::lineMetrics() const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&data_->info, &ascent, &descent, &gap);
    return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(gap)};
}

int Font::glyphIndex(char32_t codepoint) const {
    return stbtt_FindGlyphIndex(&data_->info, static_cast<int>(codepoint));
}

float Font::advance(int glyph) const {
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&data_->info, glyph, &advance, &bearing);
    return static_cast<float>(advance);
}

// In font units, like the advance, and the order of the pair matters.
float Font::kerning(int left, int right) const {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&data_->info, left, right));
}

// A glyph with no outline, such as a space, gives an empty box.
Font::Box Font::bitmapBox(int glyph, float scale) const {
    Box b{};
    stbtt_GetGlyphBitmapBox(&data_->info, glyph, scale, scale, &b.x0, &b.y0, &b.x1, &b.y1);
    return b;
}

// Width, height and scale should match bitmapBox for the same glyph. A stride wider than the glyph
// lets it be drawn straight into a larger image.
void Font::rasterize(int glyph, float scale, unsigned char* out, int width, int height,
                     int stride) const {
    stbtt_MakeGlyphBitmap(&data_->info, out, width, height, stride, scale, scale, glyph);
}

}  // namespace gc
