/*
 * Draws a list of UI items, gathering neighbours into batches. draw() sends images to addQuad(),
 * which queues triangles until the texture changes, and text to addText(), which queues lines in
 * the text renderer. At most one of the two queues holds items of the list at a time, because
 * draw() flushes one before filling the other. Item coordinates have y up, and only text is
 * converted to y down.
 */
#include "platform/render/UiRenderer.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include <glm/common.hpp>

#include "platform/render/Shader.h"

namespace gc {

namespace {

// Positions are pixels with y up, as in OpenGL's clip space, so nothing is flipped: y 0 lands at
// -1, the bottom edge.
constexpr std::string_view kQuadVertex = R"(
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 pictureUv;
layout(location = 2) in vec4 colour;
uniform vec2 viewport;
out vec2 uv;
out vec4 tint;
void main() {
    uv = pictureUv;
    tint = colour;
    gl_Position = vec4(position / viewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr std::string_view kQuadFragment = R"(
in vec2 uv;
in vec4 tint;
uniform sampler2D picture;
out vec4 fragColour;
void main() {
    fragColour = tint * texture(picture, uv);
}
)";

// Most of the UI is flat colour: software GL would filter the white texture at every pixel.
constexpr std::string_view kFlatFragment = R"(
in vec4 tint;
out vec4 fragColour;
void main() {
    fragColour = tint;
}
)";

}  // namespace

std::unique_ptr<UiRenderer> UiRenderer::create(TextRenderer& text, std::string* error) {
    const unsigned pictured = buildProgram({kQuadVertex}, {kQuadFragment}, error);
    if (!pictured)
        return nullptr;
    const unsigned flat = buildProgram({kQuadVertex}, {kFlatFragment}, error);
    if (!flat) {
        // No UiRenderer owns the first program yet, so it has to be deleted here.
        glDeleteProgram(pictured);
        return nullptr;
    }
    return std::unique_ptr<UiRenderer>(new UiRenderer(text, pictured, flat));
}

// `text` is kept by reference and must outlive this object.
UiRenderer::UiRenderer(TextRenderer& text, unsigned pictured, unsigned flat)
    : text_(text),
      pictured_{pictured, glGetUniformLocation(pictured, "viewport")},
      flat_{flat, glGetUniformLocation(flat, "viewport")} {}

UiRenderer::~UiRenderer() {
    glDeleteProgram(pictured_.name);
    glDeleteProgram(flat_.name);
}

void UiRenderer::draw(const std::vector<UiDrawItem>& items, glm::ivec2 viewport) {
    // Text is drawn in batches too, so each batch goes out before anything that covers it.
    bool textQueued = false;
    for (const UiDrawItem& item : items) {
        if (item.kind == UiDrawItem::Kind::Image) {
            if (textQueued)
                text_.flush(viewport);
            textQueued = false;
            addQuad(item, viewport);
        } else {
            flushQuads(viewport);
            addText(item, viewport);
            textQueued = true;
        }
    }
    flushQuads(viewport);
    if (textQueued)
        text_.flush(viewport);
    // Both queues have gone out by now, so no queued quad still needs a name that the sweep
    // deletes.
    textures_.sweep();
}

void UiRenderer::addQuad(const UiDrawItem& item, glm::ivec2 viewport) {
    if (item.colour.a <= 0.0f)
        return;
    const Sprite* picture = item.picture.get();
    const unsigned texture = textures_.name(picture ? picture->texture : nullptr);
    // flushQuads() binds quadTexture_ for the whole batch, so the queued quads must go out before
    // it changes.
    if (texture != quadTexture_)
        flushQuads(viewport);
    quadTexture_ = texture;
    // The sprite's region of its texture, in texture units; all of the white one without.
    glm::vec2 uvLo(0.0f), uvHi(1.0f);
    // Any name but the white one means that the picture and its texture exist. A rect of (64, 32,
    // 64, 64) in a 256 by 128 texture gives uv (0.25, 0.25) to (0.5, 0.75).
    if (texture != textures_.white()) {
        const glm::vec2 size(picture->texture->width(), picture->texture->height());
        uvLo = glm::vec2(picture->rect.x, picture->rect.y) / size;
        uvHi = uvLo + glm::vec2(picture->rect.z, picture->rect.w) / size;
    }
    const glm::vec2 lo = item.screen.min, hi = item.screen.max(), middle = item.screen.centre();
    const glm::vec4& c = item.colour;
    const float cosTurn = std::cos(item.turn), sinTurn = std::sin(item.turn);
    // Turns a corner about the middle, anticlockwise and in radians: at a quarter turn, (10, 0)
    // from the middle becomes (0, 10). The uv comes from the unturned corner, so the picture turns
    // along.
    const auto corner = [&](float x, float y) {
        const glm::vec2 d = glm::mix(lo, hi, glm::vec2(x, y)) - middle;
        const glm::vec2 at =
            middle + glm::vec2(d.x * cosTurn - d.y * sinTurn, d.x * sinTurn + d.y * cosTurn);
        const glm::vec2 uv = glm::mix(uvLo, uvHi, glm::vec2(x, y));
        quads_.insert(quads_.end(), {at.x, at.y, uv.x, uv.y, c.r, c.g, c.b, c.a});
    };
    for (const auto& [x, y] :
         {std::pair{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}})
        corner(x, y);
}

void UiRenderer::addText(const UiDrawItem& item, glm::ivec2 viewport) {
    // A size below one pixel is dropped here, because the text renderer would raise it to its
    // minimum of 6.
    if (item.text.empty() || item.pixelSize < 1.0f || item.colour.a <= 0.0f)
        return;
    const glm::vec2 size = text_.measure(item.text, item.pixelSize);
    const float lineHeight = text_.lineHeight(item.pixelSize);
    // The block is centred vertically: with a viewport 600 high, a centre at 500 and a height of
    // 40, its top is 600 - 520 = 80 pixels down.
    const float height = std::max(size.y, lineHeight);
    // The text renderer counts from the top down.
    float top = static_cast<float>(viewport.y) - (item.screen.centre().y + height / 2);
    // Each line takes the alignment on its own, so centred lines of a paragraph stay centred.
    const std::string_view text = item.text;
    // `<=` gives a final newline its empty last line: for "A\n", of size 2, begin goes 0, 2, then
    // 3 and stops. With no newline left, find() returns npos and the minimum turns it into the
    // text's end.
    for (std::size_t begin = 0; begin <= text.size(); top += lineHeight) {
        const std::size_t end = std::min(text.find('\n', begin), text.size());
        const std::string_view line = text.substr(begin, end - begin);
        const float width = text_.measure(line, item.pixelSize).x;
        float left = item.screen.min.x;
        if (item.alignment == TextAlignment::Centre)
            left = item.screen.centre().x - width / 2;
        else if (item.alignment == TextAlignment::Right)
            left = item.screen.max().x - width;
        text_.add(line, {left, top}, item.pixelSize, item.colour);
        begin = end + 1;
    }
}

void UiRenderer::flushQuads(glm::ivec2 viewport) {
    if (quads_.empty())
        return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    const Program& program = quadTexture_ == textures_.white() ? flat_ : pictured_;
    glUseProgram(program.name);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, quadTexture_);
    glUniform2f(program.viewport, static_cast<float>(viewport.x), static_cast<float>(viewport.y));
    vertices_.draw(quads_);
    glDisable(GL_BLEND);
    quads_.clear();
}

}  // namespace gc
