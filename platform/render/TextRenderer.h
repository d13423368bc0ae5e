#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/UiVertexArray.h"

namespace gc {

// Draws UTF-8 text from one TrueType font over the frame, at any size: text is queued during
// the frame and drawn in one go by flush(). Needs a current OpenGL context throughout.
class TextRenderer {
  public:
    static std::unique_ptr<TextRenderer> create(const std::filesystem::path& fontFile,
                                                std::string* error);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Queues text with its top-left at `topLeft` (pixels, y down); returns its size.
    glm::vec2 add(std::string_view utf8, glm::vec2 topLeft, float pixelSize, glm::vec4 colour);
    glm::vec2 measure(std::string_view utf8, float pixelSize);
    float lineHeight(float pixelSize);

    // Draws everything queued over a viewport of `viewport` pixels, then forgets it.
    void flush(glm::ivec2 viewport);

  private:
    struct Size;
    TextRenderer(std::shared_ptr<const Font> font, unsigned program);
    Size& size(float pixelSize);

    std::shared_ptr<const Font> font_;
    unsigned program_;
    UiVertexArray vertices_;
    int viewportUniform_ = -1, atlasSizeUniform_ = -1;
    // Sizes in whole pixels; one atlas and texture each.
    std::map<int, std::unique_ptr<Size>> sizes_;
};

}  // namespace gc
