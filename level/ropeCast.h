#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"

namespace gc {

class ComponentRegistry;
class Animator;
class Camera;
class RigidBody;

// The hero's rope: shot at a building it carries the hero there; shot at a vehicle
// it has the vehicle pull itself in.
class ropeCast : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<Animator> anim;
    float range = 1000;
    Ref<Camera> mainCam;
    int layerToIgnore = 0;
    Ref<SceneObject> rope;
    Ref<SceneObject> ropeCreationStart;
    float distance = 0;
    Ref<SceneObject> hero;
    float moveSpeed = 30;
    float rotSpeed = 6;
    glm::vec3 targetPOS{0.0f};
    bool canMove = false;
    std::string Building = "Building";
    std::string Vehicle = "Vehicle";
    std::vector<Ref<SceneObject>> gamePlayButtons;
    bool rotateTowardsTarget = false;

    void ShootRope();

  protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onCollisionEnter(SceneObject& other) override;

  private:
    void Shoot();
    void stretchRope(float length);
    void land();
    void turnTowardsTarget();
    void levelOut();
    void endPullPose();
    void pose(const char* name, bool on);
    RigidBody* heroBody() const;
    Sequence stopRopePullAnimation();
};

}  // namespace gc
