#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// A view into the scene from its scene object, looking along the object's forward (+z).
class Camera : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float fieldOfView = 60;  // vertical, degrees
    float nearPlane = 0.3f;
    float farPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  // half the view's height in world units

    ~Camera() override;

    // The camera the window draws from: of those active and enabled, the last to become so.
    static Camera* active();

    glm::vec3 position() const;
    glm::vec3 forward() const;
    // World to view space. The view looks down its -z, with the object's +x to the right.
    glm::mat4 view() const;
    glm::mat4 projection(float aspect) const;
    // A screen point (pixels from the bottom-left; z = distance in front of the camera) as a
    // world point.
    glm::vec3 screenToWorld(const glm::vec3& screenPoint, glm::vec2 screenSize) const;

    // An object whose shapes this view leaves out, such as the hero when a wall has pushed
    // the view into it; none by default.
    const SceneObject* leftOut() const { return leftOut_.get(); }
    void leaveOut(SceneObject* object) { leftOut_ = Ref<SceneObject>(object); }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    Ref<SceneObject> leftOut_;
    static inline std::vector<Camera*> enabled_;  // in the order they were enabled
};

}  // namespace gc
