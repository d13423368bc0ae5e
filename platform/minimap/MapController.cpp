#include "platform/minimap/MapController.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/minimap/MapMarker.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

std::vector<MapController::Blip> MapController::blips() const {
    std::vector<Blip> out;
    const SceneObject* centre = target.get();
    if (!centre)
        return out;
    const glm::vec3 at = centre->transform().position();
    const float heading = glm::radians(centre->transform().eulerAngles().y);
    // Heading 0 faces +z; +x is to its right.
    const glm::vec2 ahead(std::sin(heading), std::cos(heading));
    const glm::vec2 right(ahead.y, -ahead.x);
    Engine::current().forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy())
            return true;
        const MapMarker* marker = o.getComponent<MapMarker>();
        if (!marker || !marker->isActive || !marker->enabled())
            return true;
        const glm::vec3 d = o.transform().position() - at;
        const glm::vec2 flat(d.x, d.z);
        if (glm::length(flat) <= range)
            out.push_back({marker, {glm::dot(flat, right), glm::dot(flat, ahead)}});
        return true;
    });
    return out;
}

void MapController::describe(ComponentRegistry& registry) {
    registry.describe<MapController>("MapController")
        .field("target", &MapController::target)
        .field("range", &MapController::range);
}

}  // namespace gc
