#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/image/Sprite.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLabel.h"

namespace gc {

class UiSystem;

// One thing the UI shows, where the layout put it, gathered without drawing so it can be
// checked without a window.
struct UiDrawItem {
    enum class Kind { Image, Text };
    Kind kind = Kind::Image;
    Rect screen;  // pixels from the screen's bottom-left
    glm::vec4 colour{1.0f};
    std::shared_ptr<const Sprite> picture;  // images: drawn tinted by the colour
    float turn = 0;                         // images: radians anticlockwise about the middle
    std::string text;                       // text
    float pixelSize = 0;
    TextAlignment alignment = TextAlignment::Left;
};

// Everything shown, from the bottom up: canvases from the lowest, each object before its
// children, an object's graphics in their order on it.
std::vector<UiDrawItem> uiDrawList(const UiSystem& ui);

}  // namespace gc
