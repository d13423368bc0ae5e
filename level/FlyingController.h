#pragma once

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Flies the hero's flying form where its camera looks: the move axes go forward and sideways
// in the camera's view, so looking up climbs; jump climbs straight up and descend goes down.
// The form turns to the camera's heading. Swept as a ball, it slides along what it meets
// instead of going into buildings, and flying down it skims the ground rather than go
// through it, where landing would drop the hero under the city.
class FlyingController : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> view;    // the flying camera
    float speed = 20;         // metres a second at full stick
    float climbSpeed = 10;    // metres a second straight up or down
    float groundHeight = 0;   // the lowest it flies
    float radius = 0.5f;      // of the ball it is swept as
    float bodyHeight = 0.9f;  // the ball's middle, above the object's origin
    int ignoredLayers = 0;    // what it flies through (the walking hero's own layer)

  protected:
    void onFrame() override;

  private:
    glm::vec3 slide(const glm::vec3& from, glm::vec3 move) const;
};

}  // namespace gc
