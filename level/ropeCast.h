#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CastWay.h"
#include "platform/physics/RayHit.h"
#include "platform/scene/Event.h"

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

    // What a shot would take.
    enum class Aim { Nothing, Building, Vehicle };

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
    // A shot that took a building or a vehicle, and one that took nothing: the scene gives
    // each its cue.
    Event onShot;
    Event onMiss;

    void ShootRope();
    // What a shot now would take. The ray is cast again only once the view, or something
    // the ray could meet, has moved.
    Aim aim();

  protected:
    void onFirstFrame() override;
    void onFrame() override;
    void onCollisionEnter(SceneObject& other) override;

  private:
    struct AimAsked {
        std::uint64_t view;
        float range;
        int layerToIgnore;
        bool operator==(const AimAsked&) const = default;
    };

    std::optional<RayHit> castAlongView() const;
    void Shoot();
    void stretchRope(float length);
    void pointRope();
    void land(const SceneObject* touched);
    void standClearOfWall(const SceneObject* touched);
    void turnTowardsTarget();
    void levelOut();
    void endPullPose();
    void pose(const char* name, bool on);
    RigidBody* heroBody() const;
    Sequence stopRopePullAnimation();

    // What the last building shot struck, for the landing; and the vehicle being pulled with
    // where on it the rope holds, for the rope's look.
    Ref<SceneObject> struckBuilding_;
    glm::vec3 struckAt_{0.0f};
    glm::vec3 struckNormal_{0.0f};
    Ref<SceneObject> pulled_;
    glm::vec3 pulledHold_{0.0f};

    std::optional<AimAsked> aimAsked_;
    CastWay aimWay_;
    Aim aim_ = Aim::Nothing;
};

}  // namespace gc
