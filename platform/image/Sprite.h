#pragma once

#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/image/Texture.h"

namespace gc {

// A drawable region of a texture: rect is x, y, width, height in pixels from the bottom-left.
struct Sprite {
    std::shared_ptr<Texture> texture;
    glm::vec4 rect{0.0f};
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace gc
