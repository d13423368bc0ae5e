#pragma once

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// A soft round shadow on whatever lies below its object: the street, a roof, a car. Far cheaper
// than a shadow map on a software renderer: one small blended disc, which thins and widens as
// its object rises, gone at `fadeHeight`.
class GroundShadow : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    glm::vec2 size{0.9f, 0.9f};  // metres across (x) and along (z) the object, on the ground
    float darkness = 0.55f;      // 0 to 1, under the object standing on the ground
    float fadeHeight = 10;       // metres above the ground where it is gone

    // Where it lies, and how dark it is there (0 when nothing lies below). Found by a ray down
    // when asked, and again only once its object or the physics world moved: so only what is
    // drawn pays for it, and nothing while the game stands still.
    struct Spot {
        glm::vec3 ground{0.0f};
        float strength = 0;
    };
    Spot spot() const;

  private:
    mutable glm::vec3 castFrom_{1e9f};
    mutable std::uint64_t castWorld_ = ~std::uint64_t{0};
    mutable Spot spot_;
};

}  // namespace gc
