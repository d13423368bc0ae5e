#include "platform/render/RadarView.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/SceneView.h"

namespace gc {

namespace {

constexpr float kSide = 180, kMargin = 20, kBelowTop = 100, kDot = 8;

UiDrawItem square(glm::vec2 centre, float side, glm::vec4 colour) {
    UiDrawItem item;
    item.screen = {centre - side / 2, glm::vec2(side)};
    item.colour = colour;
    return item;
}

}  // namespace

std::vector<UiDrawItem> radarDrawItems(const Engine& engine, glm::ivec2 viewport) {
    std::vector<UiDrawItem> items;
    const glm::vec2 centre(viewport.x - kMargin - kSide / 2, viewport.y - kBelowTop - kSide / 2);
    engine.forEachObject([&](SceneObject& o) {
        const MapController* map = o.getComponent<MapController>();
        if (!map || !map->enabled() || !o.activeInHierarchy() || !map->target || !(map->range > 0))
            return true;
        items.push_back(square(centre, kSide, {0.05f, 0.05f, 0.1f, 0.6f}));
        const float scale = kSide / 2 / map->range;
        for (const MapController::Blip& blip : map->blips()) {
            // A blip near the edge of the range keeps its whole dot on the radar.
            const glm::vec2 at =
                glm::clamp(blip.offset * scale, -kSide / 2 + kDot / 2, kSide / 2 - kDot / 2);
            const glm::vec3 colour = tagColour(blip.marker->object().tag());
            items.push_back(square(centre + at, kDot, glm::vec4(colour, 1.0f)));
        }
        items.push_back(square(centre, kDot, {1, 1, 1, 1}));
        return true;
    });
    return items;
}

}  // namespace gc
