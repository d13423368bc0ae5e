#pragma once

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace gc {

class Engine;

// What the desktop view shows of the running scene, gathered without any drawing so it can be
// checked headless.

// A text label that is shown and that no canvas places: on an object active in the hierarchy,
// enabled.
struct LabelLine {
    std::string objectName;
    std::string text;
    float fontSize = 24;
};
std::vector<LabelLine> visibleLabels(const Engine& engine);

// A stand-in box for an active object. Text-label, UI and camera objects are left out (text and
// UI are drawn as such, a camera would look out from inside its box), and objects at the same spot
// share one box, so the many bookkeeping objects at the origin don't pile up: the first tagged
// one's, else the first one's in scene order.
struct SceneBox {
    glm::mat4 world{1.0f};  // the object's placement
    glm::vec3 colour{0.0f};
};
std::vector<SceneBox> sceneBoxes(const Engine& engine);

// Where the world is seen from: the active camera, or without one a fixed view above and
// behind the origin.
struct ViewPoint {
    glm::mat4 viewProjection{1.0f};
    glm::vec3 eye{0.0f};
};
ViewPoint viewPoint(float aspect);

// A steady colour for a tag, so the same kind of object looks the same in every frame.
glm::vec3 tagColour(const std::string& tag);

}  // namespace gc
