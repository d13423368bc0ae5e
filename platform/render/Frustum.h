#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace gc {

// What a camera sees, as six planes facing inwards, to skip what lies wholly outside.
class Frustum {
  public:
    explicit Frustum(const glm::mat4& viewProjection);

    // False only when the sphere is wholly outside; a sphere across an edge counts as seen.
    bool sees(const glm::vec3& centre, float radius) const;

  private:
    std::array<glm::vec4, 6> planes_;  // xyz the unit normal, w the offset
};

}  // namespace gc
