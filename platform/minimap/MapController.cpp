/*
 * Works out the radar afresh at each call from the active camera, the target and the markers,
 * storing no results. axes() chooses which ground direction is up, and blips(), north() and
 * targetFacing() all project onto those axes, so they agree with each other. Ground vectors hold
 * world x and z, in that order.
 */
#include "platform/minimap/MapController.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/minimap/MapMarker.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

namespace {
// Radians clockwise from north of a direction over the ground, or none when it points (nearly)
// straight up or down.
bool headingOf(const glm::vec3& direction, float* heading) {
    // Compared on the squared length, so the limit is 0.001 along the ground. The negated form
    // also turns away a direction that is not a number. On false the heading is left untouched.
    if (!(direction.x * direction.x + direction.z * direction.z >= 1e-6f))
        return false;
    *heading = std::atan2(direction.x, direction.z);
    return true;
}
}  // namespace

MapController::Axes MapController::axes() const {
    float h = 0;
    const Camera* view = Camera::active();
    // Tried in turn: the camera, then the target; if neither gives a heading, h stays 0 and north
    // is up.
    if (!view || !headingOf(view->forward(), &h))
        if (const SceneObject* centre = target.get())
            headingOf(centre->transform().forward(), &h);
    const glm::vec2 ahead(std::sin(h), std::cos(h));
    // Right is ahead turned a quarter clockwise: looking east, ahead is (1, 0) and right is (0,
    // -1), south. North then lies at (-1, 0), to the left.
    return {{ahead.y, -ahead.x}, ahead};
}

glm::vec2 MapController::Axes::operator()(glm::vec2 ground) const {
    return {glm::dot(ground, right), glm::dot(ground, ahead)};
}

glm::vec2 MapController::north() const {
    return axes()({0, 1});
}

glm::vec2 MapController::targetFacing() const {
    const SceneObject* centre = target.get();
    if (!centre)
        return {0, 1};
    const glm::vec3 f = centre->transform().forward();
    const glm::vec2 flat(f.x, f.z);
    // A target facing straight up or down has almost no ground direction to normalize, so it is
    // shown facing up the radar.
    return glm::length(flat) > 1e-3f ? glm::normalize(axes()(flat)) : glm::vec2(0, 1);
}

std::vector<MapController::Blip> MapController::blips() const {
    std::vector<Blip> out;
    const SceneObject* centre = target.get();
    if (!centre)
        return out;
    const glm::vec3 at = centre->transform().position();
    const Axes radar = axes();
    for (const MapMarker* marker : Engine::current().componentsOf<MapMarker>()) {
        const SceneObject& o = marker->object();
        if (!o.activeInHierarchy() || !marker->isActive || !marker->enabled())
            continue;
        const glm::vec3 d = o.transform().position() - at;
        const glm::vec2 flat(d.x, d.z);
        // Height is ignored, and a marker at exactly the range is still inside.
        const bool beyond = glm::length(flat) > range;
        // The offset is not shortened to the rim: with a range of 150, an objective 200 ahead
        // gives (0, 200) with beyondRange set.
        if (!beyond || marker->objective)
            out.push_back({marker, radar(flat), beyond});
    }
    return out;
}

void MapController::describe(ComponentRegistry& registry) {
    registry.describe<MapController>("MapController")
        .field("target", &MapController::target)
        .field("range", &MapController::range);
}

}  // namespace gc
