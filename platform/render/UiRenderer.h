#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/TextRenderer.h"
#include "platform/render/TextureCache.h"
#include "platform/render/UiVertexArray.h"
#include "platform/ui/UiDrawList.h"

namespace gc {

// Draws the UI over the frame where the layout put it: images as their picture tinted by
// their colour (a flat colour without one), text labels through the text renderer, each in
// drawing order so that a panel covers the text behind it. Needs a current OpenGL context
// throughout.
class UiRenderer {
  public:
    static std::unique_ptr<UiRenderer> create(TextRenderer& text, std::string* error);
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    void draw(const std::vector<UiDrawItem>& items, glm::ivec2 viewport);

  private:
    UiRenderer(TextRenderer& text, unsigned pictured, unsigned flat);
    void addQuad(const UiDrawItem& item, glm::ivec2 viewport);
    void addText(const UiDrawItem& item, glm::ivec2 viewport);
    void flushQuads(glm::ivec2 viewport);

    TextRenderer& text_;
    struct Program {
        unsigned name;
        int viewport;
    };
    Program pictured_, flat_;  // images with a picture, and those of a flat colour
    UiVertexArray vertices_;
    TextureCache textures_;
    unsigned quadTexture_ = 0;  // the one texture of the quads queued
    std::vector<float> quads_;  // x, y, u, v, r, g, b, a per vertex, six vertices a quad
};

}  // namespace gc
