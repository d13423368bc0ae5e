#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Flies the hero's flying form where its camera looks: the move axes go forward and sideways
// in the camera's view, so looking up climbs. The form turns to the camera's heading, and
// flying down it skims the ground rather than go through it, where landing would drop the
// hero under the city.
class FlyingController : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> view;   // the flying camera
    float speed = 20;        // metres a second at full stick
    float groundHeight = 0;  // the lowest it flies

  protected:
    void onFrame() override;
};

}  // namespace gc
