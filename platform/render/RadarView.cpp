/*
 * Turns each active map controller's state into a flat list of UI quads, in pixels with y running
 * up from the bottom of the viewport. One scale, taken from a canvas, fixes the radar's centre and
 * radius before the loop. Blips then arrive as offsets from the middle in the map's own units and
 * are scaled by radius over range. Order in the list is paint order: disc first, then the north
 * mark and blips, and the tracked object last, on top.
 */
#include "platform/render/RadarView.h"

#include <cmath>

#include <glm/glm.hpp>

#include "platform/core/Engine.h"
#include "platform/image/SpriteLibrary.h"
#include "platform/minimap/MapController.h"
#include "platform/minimap/MapMarker.h"
#include "platform/render/SceneView.h"
#include "platform/ui/Canvas.h"

namespace gc {

namespace {

// In canvas units.
constexpr float kSide = 180, kMargin = 20, kBelowTop = 100, kDot = 8, kPointer = 18, kCentre = 14,
                kNorthSize = 16;

// Null when no library is current, so callers must cope with a missing picture.
std::shared_ptr<const Sprite> sprite(const char* name) {
    SpriteLibrary* library = SpriteLibrary::current();
    return library ? library->find(name) : nullptr;
}

UiDrawItem picture(glm::vec2 centre, float side, glm::vec4 colour,
                   std::shared_ptr<const Sprite> shape, glm::vec2 pointing = {0, 1}) {
    UiDrawItem item;
    item.screen = {centre - side / 2, glm::vec2(side)};
    item.colour = colour;
    item.picture = std::move(shape);
    // The arrowhead sprite points up.
    item.turn = std::atan2(-pointing.x, pointing.y);
    return item;
}

// Pixels per canvas unit: the first shown canvas's, so the radar scales with the buttons.
float uiScale(const Engine& engine, glm::ivec2 viewport) {
    for (const Canvas* canvas : engine.componentsOf<Canvas>())
        if (canvas->enabled() && canvas->object().activeInHierarchy())
            return canvas->scaleFor(glm::vec2(viewport));
    // With no canvas shown, one unit is one pixel.
    return 1;
}

}  // namespace

std::vector<UiDrawItem> radarDrawItems(const Engine& engine, glm::ivec2 viewport) {
    std::vector<UiDrawItem> items;
    const float s = uiScale(engine, viewport);
    const float radius = kSide / 2 * s;
    // At scale 1 on a 1920 by 1080 viewport this is (1810, 890), with a radius of 90.
    const glm::vec2 centre(viewport.x - (kMargin + kSide / 2) * s,
                           viewport.y - (kBelowTop + kSide / 2) * s);
    for (const MapController* map : engine.componentsOf<MapController>()) {
        // The range is divided by below, so zero, negative and NaN ranges are all turned away
        // here.
        if (!map->enabled() || !map->object().activeInHierarchy() || !map->target ||
            !(map->range > 0))
            continue;
        const auto disc = sprite("radar-disc"), dot = sprite("radar-dot"),
                   pointer = sprite("radar-pointer");
        items.push_back(picture(centre, 2 * radius, {1, 1, 1, 1}, disc));
        if (!disc)  // a flat square stands in
            items.back().colour = {0.05f, 0.05f, 0.1f, 0.6f};

        UiDrawItem north;
        north.kind = UiDrawItem::Kind::Text;
        north.text = "N";
        north.pixelSize = kNorthSize * s;
        north.alignment = TextAlignment::Centre;
        north.colour = {0.95f, 0.3f, 0.25f, 1};  // a compass needle's red
        const glm::vec2 northAt = centre + map->north() * (radius - kNorthSize * 0.7f * s);
        north.screen = {northAt - kNorthSize * s / 2, glm::vec2(kNorthSize * s)};
        items.push_back(north);

        const float scale = radius / map->range;
        for (const MapController::Blip& blip : map->blips()) {
            const glm::vec4 colour(tagColour(blip.marker->object().tag()), 1.0f);
            const float distance = glm::length(blip.offset);
            // A blip exactly on the target has no direction; any unit vector avoids dividing
            // nought by nought.
            const glm::vec2 way = distance > 0 ? blip.offset / distance : glm::vec2(0, 1);
            if (blip.beyondRange) {
                // Pulled in by half its side, so the arrowhead's tip end meets the rim instead of
                // crossing it.
                items.push_back(picture(centre + way * (radius - kPointer / 2 * s), kPointer * s,
                                        colour, pointer, way));
                continue;
            }
            // A blip near the edge of the range keeps its whole dot on the radar.
            const float at = std::min(distance * scale, radius - kDot / 2 * s);
            items.push_back(picture(centre + way * at, kDot * s, colour, dot));
        }
        items.push_back(picture(centre, kCentre * s, {1, 1, 1, 1}, pointer, map->targetFacing()));
    }
    return items;
}

}  // namespace gc
