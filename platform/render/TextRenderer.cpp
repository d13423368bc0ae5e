/*
 * Turns strings into textured triangles and draws them in batches, one for each whole pixel size
 * in use. add() rounds the size, lays the text out against that size's atlas and queues vertices
 * without drawing. flush() then walks the sizes, uploads an atlas again if its revision has
 * changed, draws the queued vertices and empties the queue, but keeps the texture for later
 * frames.
 */
#include "platform/render/TextRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/render/Shader.h"
#include "platform/render/Utf8.h"

namespace gc {

namespace {

// Positions come in pixels with y down, so y is flipped here: in a viewport 600 high, y 150 gives
// 1 - 0.25 * 2 = 0.5, in the upper half. Atlas coordinates stay in pixels until this division, so
// queued vertices don't depend on the atlas size at the time of add().
constexpr std::string_view kVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 atlasPixel;
layout(location = 2) in vec4 colour;
uniform vec2 viewport;
uniform vec2 atlasSize;
out vec2 uv;
out vec4 tint;
void main() {
    uv = atlasPixel / atlasSize;
    tint = colour;
    gl_Position = vec4(position.x / viewport.x * 2.0 - 1.0, 1.0 - position.y / viewport.y * 2.0,
                       0.0, 1.0);
}
)";

// The atlas has one channel, read from red as coverage: it scales the alpha and leaves the tint's
// colour alone.
constexpr std::string_view kFragment = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D atlas;
out vec4 fragColour;
void main() {
    fragColour = vec4(tint.rgb, tint.a * texture(atlas, uv).r);
}
)";

constexpr int kMinSize = 6, kMaxSize = 200;

}  // namespace

struct TextRenderer::Size {
    explicit Size(std::shared_ptr<const Font> font, float pixels)
        : atlas(std::move(font), pixels) {}
    GlyphAtlas atlas;
    GLuint texture = 0;
    // The largest value stands for "not uploaded yet", so the first flush() sees a difference and
    // creates the texture.
    std::uint64_t uploaded = ~std::uint64_t{0};
    std::vector<float> vertices;
};

std::unique_ptr<TextRenderer> TextRenderer::create(const std::filesystem::path& fontFile,
                                                   std::string* error) {
    Checked<std::shared_ptr<const Font>> font = Font::load(fontFile);
    // `error` must point to a string, since a failed load writes through it.
    if (!font) {
        *error = font.error();
        return nullptr;
    }
    const unsigned program = buildProgram({kVertex}, {kFragment}, error);
    if (!program)
        return nullptr;
    return std::unique_ptr<TextRenderer>(new TextRenderer(std::move(font).take(), program));
}

TextRenderer::TextRenderer(std::shared_ptr<const Font> font, unsigned program)
    : font_(std::move(font)), program_(program) {
    viewportUniform_ = glGetUniformLocation(program_, "viewport");
    atlasSizeUniform_ = glGetUniformLocation(program_, "atlasSize");
}

TextRenderer::~TextRenderer() {
    // A size that was only measured still has texture 0, which glDeleteTextures ignores.
    for (auto& [px, s] : sizes_)
        glDeleteTextures(1, &s->texture);
    glDeleteProgram(program_);
}

TextRenderer::Size& TextRenderer::size(float pixelSize) {
    // Nearby sizes share an atlas: 13.6 and 14.2 both become 14, while 3 is raised to 6 and 500
    // lowered to 200.
    const int px = std::clamp(static_cast<int>(std::lround(pixelSize)), kMinSize, kMaxSize);
    auto& s = sizes_[px];
    if (!s)
        s = std::make_unique<Size>(font_, static_cast<float>(px));
    return *s;
}

glm::vec2 TextRenderer::add(std::string_view utf8, glm::vec2 topLeft, float pixelSize,
                            glm::vec4 colour) {
    Size& s = size(pixelSize);
    const TextLayout layout = layoutText(s.atlas, decodeUtf8(utf8), topLeft);
    for (const GlyphQuad& q : layout.quads) {
        const float corners[6][4] = {
            {q.min.x, q.min.y, q.atlasMin.x, q.atlasMin.y},
            {q.max.x, q.min.y, q.atlasMax.x, q.atlasMin.y},
            {q.max.x, q.max.y, q.atlasMax.x, q.atlasMax.y},
            {q.min.x, q.min.y, q.atlasMin.x, q.atlasMin.y},
            {q.max.x, q.max.y, q.atlasMax.x, q.atlasMax.y},
            {q.min.x, q.max.y, q.atlasMin.x, q.atlasMax.y},
        };
        for (const auto& c : corners)
            s.vertices.insert(s.vertices.end(),
                              {c[0], c[1], c[2], c[3], colour.r, colour.g, colour.b, colour.a});
    }
    return layout.size;
}

glm::vec2 TextRenderer::measure(std::string_view utf8, float pixelSize) {
    return measureText(size(pixelSize).atlas, decodeUtf8(utf8));
}

float TextRenderer::lineHeight(float pixelSize) {
    return size(pixelSize).atlas.lineHeight();
}

void TextRenderer::flush(glm::ivec2 viewport) {
    glUseProgram(program_);
    glUniform2f(viewportUniform_, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    // The sampler uniform is never set, so it keeps its default of unit 0, where the atlas must be
    // bound.
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    // Atlas rows hold one byte per pixel, so at the default alignment of 4 a width such as 5 would
    // be misread.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Sizes go out from smallest to largest, the map's order, whatever the order of add().
    for (auto& [px, s] : sizes_) {
        if (s->vertices.empty())
            continue;
        const GlyphAtlas& a = s->atlas;
        if (s->uploaded != a.revision()) {
            // New glyphs go into a new texture: a draw earlier in the frame may still read the
            // old one, and the driver would first wait for all that the frame drew so far.
            glDeleteTextures(1, &s->texture);
            glGenTextures(1, &s->texture);
            glBindTexture(GL_TEXTURE_2D, s->texture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, a.width(), a.height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, a.pixels().data());
            s->uploaded = a.revision();
        }
        glBindTexture(GL_TEXTURE_2D, s->texture);
        glUniform2f(atlasSizeUniform_, static_cast<float>(a.width()),
                    static_cast<float>(a.height()));
        vertices_.draw(s->vertices);
        s->vertices.clear();
    }
    glDisable(GL_BLEND);
}

}  // namespace gc
