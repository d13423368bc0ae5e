#include "platform/render/SceneView.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"

namespace gc {

namespace {
// The UI draws it where its layout puts it.
bool onCanvas(const SceneObject& o) {
    const UiRect* r = o.getComponent<UiRect>();
    return r && r->canvas();
}
}  // namespace

ViewPoint viewPoint(float aspect) {
    if (const Camera* camera = Camera::active())
        return {camera->projection(aspect) * camera->view(), camera->position()};
    // Above and behind the hero's start, looking ahead: the start of most levels is in sight.
    const glm::vec3 eye(0.0f, 10.0f, -28.0f), target(0.0f, 0.0f, 12.0f);
    return {glm::perspective(glm::radians(55.0f), aspect, 0.5f, 1500.0f) *
                glm::lookAt(eye, target, glm::vec3(0, 1, 0)),
            eye};
}

std::vector<LabelLine> visibleLabels(const Engine& engine) {
    std::vector<LabelLine> lines;
    engine.forEachObject([&](SceneObject& o) {
        if (!o.activeInHierarchy() || onCanvas(o))
            return true;
        for (const auto& c : o.components())
            if (const auto* label = dynamic_cast<const TextLabel*>(c.get());
                label && label->enabled())
                lines.push_back({o.name(), label->text, label->fontSize});
        return true;
    });
    return lines;
}

glm::vec3 tagColour(const std::string& tag) {
    if (tag.empty())
        return {0.42f, 0.45f, 0.55f};
    // FNV-1a rather than std::hash, which differs between standard libraries.
    std::uint32_t hash = 2166136261u;
    for (char c : tag)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // A hue from the hash, kept bright enough to read against the dusk.
    const float hue = static_cast<float>(hash % 360) / 60.0f;
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    glm::vec3 rgb;
    switch (static_cast<int>(hue)) {
        case 0:
            rgb = {1, x, 0};
            break;
        case 1:
            rgb = {x, 1, 0};
            break;
        case 2:
            rgb = {0, 1, x};
            break;
        case 3:
            rgb = {0, x, 1};
            break;
        case 4:
            rgb = {x, 0, 1};
            break;
        default:
            rgb = {1, 0, x};
            break;
    }
    return glm::vec3(0.25f) + rgb * 0.7f;
}

std::vector<SceneBox> sceneBoxes(const Engine& engine) {
    std::vector<SceneBox> boxes;
    // Centimetres are close enough to call two objects one spot; the value is the box's index.
    std::map<std::tuple<long, long, long>, std::size_t> spots;
    std::vector<bool> tagged;
    engine.forEachObject([&](SceneObject& o) {
        // A camera drawn as a box would look out from inside it; the UI draws itself.
        if (!o.activeInHierarchy() || o.getComponent<TextLabel>() || o.getComponent<Camera>() ||
            o.getComponent<UiRect>() || o.getComponent<Canvas>())
            return true;
        const glm::mat4 world = o.transform().worldMatrix();
        const glm::vec3 p(world[3]);
        const auto spot =
            std::make_tuple(std::lround(p.x * 100), std::lround(p.y * 100), std::lround(p.z * 100));
        const auto [it, fresh] = spots.emplace(spot, boxes.size());
        if (fresh) {
            boxes.push_back({world, tagColour(o.tag())});
            tagged.push_back(!o.tag().empty());
        } else if (!tagged[it->second] && !o.tag().empty()) {
            // A tagged object says more about the spot than the bookkeeping before it.
            boxes[it->second] = {world, tagColour(o.tag())};
            tagged[it->second] = true;
        }
        return true;
    });
    return boxes;
}

}  // namespace gc
