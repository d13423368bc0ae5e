#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class MapMarker;

// The radar: centred on the tracked object and turned as the player looks, so that what lies
// ahead on screen lies up on the radar. It shows the markers around it, and points the way to
// objectives beyond its range.
class MapController : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float range = 150;

    // A marker as the radar shows it: metres right of and ahead of the tracked object, as the
    // view looks. One beyond range is an objective, shown at the rim.
    struct Blip {
        const MapMarker* marker;
        glm::vec2 offset;
        bool beyondRange = false;
    };
    // Active markers on objects shown in the scene; none without a target.
    std::vector<Blip> blips() const;

    // Unit directions on the radar (x right, y up): where north (+z) lies, and which way the
    // tracked object faces.
    glm::vec2 north() const;
    glm::vec2 targetFacing() const;

  private:
    // The radar's axes over the ground (x east, y north): up is the view's heading, the active
    // camera's, or the tracked object's facing when no camera looks along the ground.
    struct Axes {
        glm::vec2 right, ahead;
        glm::vec2 operator()(glm::vec2 ground) const;
    };
    Axes axes() const;
};

}  // namespace gc
