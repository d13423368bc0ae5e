#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/media/MeshRenderer.h"

namespace gc {

// A component that is drawn as many unit shapes listed in plain numbers, far cheaper to load
// and keep than an object each. Only drawn; nothing collides with them.
class MeshParts : public Component {
  public:
    struct Part {
        MeshShape shape;
        glm::mat4 local;  // the unit shape into the object's space
        glm::vec3 colour;
    };
    virtual std::vector<Part> parts() const = 0;
};

}  // namespace gc
