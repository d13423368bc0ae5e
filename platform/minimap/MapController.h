#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class MapMarker;

// The radar: centred on the tracked object, it shows the markers around it.
class MapController : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float range = 150;

    // A marker as the radar shows it: metres right of and ahead of the tracked object, as it
    // faces.
    struct Blip {
        const MapMarker* marker;
        glm::vec2 offset;
    };
    // Active markers on objects shown in the scene, within range; none without a target.
    std::vector<Blip> blips() const;
};

}  // namespace gc
