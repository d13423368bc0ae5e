#pragma once

#include <glm/vec3.hpp>

#include "platform/camera/CameraBoom.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;

// Keeps its object behind and above the target, looking at it, and eases after it as the
// target turns. What stands between the target and where the view would be brings the view
// in (see CameraBoom). Its object's +z is the direction it looks.
class VehicleCamera : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<SceneObject> target;
    float distance = 7;
    float height = 2.5f;
    float followSpeed = 4;  // how quickly it catches up, per second; 0 keeps it exactly there
    float lookHeight = 0;   // the point looked at and held from, above the target's origin
    float clearance = 0.25f;
    float easeOutSpeed = 6;  // metres a second, back out once the way clears
    int ignoredLayers = 0;

  protected:
    void onEnable() override;
    void onFrame() override;

  private:
    bool snap_ = true;        // the first frame of a new follow starts in place
    glm::vec3 following_{0};  // where it has eased to, before anything in the way
    CameraBoom boom_;
};

}  // namespace gc
