#pragma once

#include <glm/vec2.hpp>

namespace gc {

// An axis-aligned rectangle, y up: `min` is its bottom-left corner.
struct Rect {
    glm::vec2 min{0.0f};
    glm::vec2 size{0.0f};

    glm::vec2 max() const { return min + size; }
    glm::vec2 centre() const { return min + size * 0.5f; }
    // Edges on the left and bottom belong to the rectangle, those on the right and top don't,
    // so two rectangles side by side never both hold a point.
    bool contains(glm::vec2 p) const {
        return p.x >= min.x && p.y >= min.y && p.x < min.x + size.x && p.y < min.y + size.y;
    }
    Rect scaled(float factor) const { return {min * factor, size * factor}; }
    bool operator==(const Rect&) const = default;
};

}  // namespace gc
