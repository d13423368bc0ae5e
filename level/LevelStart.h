#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Where the hero stands and which way the view looks when a level opens. Each level's own
// object carries one, so a level moves about the city in its scene data alone.
class LevelStart : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    int level = 0;
    glm::vec3 heroStart{0.0f};  // the hero's feet, in the world
    float heading = 0;          // degrees about up; 0 looks along +z, 90 along +x
    float viewPitch = 8;        // degrees; positive looks down

  protected:
    void onCreate() override;
};

}  // namespace gc
