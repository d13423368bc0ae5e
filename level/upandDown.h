#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;
class Transform;

// Bobs a scene object between 2 units above and 2 units below where it started.
class upandDown : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Transform* trs = nullptr;
    glm::vec3 initialPos{0.0f};
    float upValue = 0;
    float downValue = 0;
    float speed = 1;
    bool goUp = true;
    bool goDown = false;

  protected:
    void onFirstFrame() override;
    void onFrame() override;
};

}  // namespace gc
