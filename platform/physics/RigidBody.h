#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLink.h"

class btCompoundShape;
class btRigidBody;

namespace gc {

class ComponentRegistry;
class Collider;
class PhysicsWorld;

// A body that the physics world moves. Its shape is the solid colliders on its object and
// on the objects below it that carry no body of their own. A kinematic body follows its
// object; a dynamic one moves its object. Velocities are world space, angular ones in
// radians per second.
class RigidBody : public Component, private Transform::Watcher {
  public:
    static void describe(ComponentRegistry& registry);

    RigidBody();
    ~RigidBody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    bool isKinematic() const { return isKinematic_; }
    void setKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool useGravity);
    // Turned only by code, never by what it hits: a hero that must not tip over.
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool freeze);
    // Turns only about the world's up axis: a motorbike held upright.
    bool keepUpright() const { return keepUpright_; }
    void setKeepUpright(bool upright);
    float drag() const { return drag_; }
    void setDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag);

    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& velocity);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& velocity);
    // Pushes for the whole of the next physics step, then is spent.
    void addForce(const glm::vec3& force);
    // About the body's own axes, for the whole of the next physics step.
    void addRelativeTorque(const glm::vec3& torque);

    // While kinematic it meets dynamic bodies and triggers only: led where nothing fixed is in
    // its way (traffic on its lanes), the fixed colliders and kinematic bodies it passes, which
    // it could not push, cost the step nothing. Rays that look for bodies pass it too.
    bool meetsMovingOnly() const { return meetsMovingOnly_; }
    void setMeetsMovingOnly(bool only);

    bool sleeping() const;
    // The next move of its object is a jump to a new place, not a motion: a kinematic body, which
    // otherwise takes the speed of the moves that lead it, comes out of it at rest.
    void jumpWithObject() { jumping_ = true; }
    // For the platform's own packages that drive Bullet directly (vehicles); none while
    // the body is not in a world.
    btRigidBody* bulletBody() const { return body_.get(); }

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    class Motion;

    void worldMoved() override;
    void create(PhysicsWorld& world);
    void applySettings();
    void addCollider(Collider& c);
    void removeCollider(Collider& c);
    void rebuildShape();
    // Before a step, once its object moved: a kinematic body, or one moved by code, goes where
    // its object is. After a step that moved it, a dynamic body puts its object where it went.
    void followObject();
    void moveObject();
    void wakeBody();

    float mass_ = 1;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool freezeRotation_ = false;
    bool keepUpright_ = false;
    bool meetsMovingOnly_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<Motion> motion_;
    std::unique_ptr<btRigidBody> body_;
    PhysicsLink link_;
    std::vector<Collider*> colliders_;
    // The object's last world change that the body knows of, to notice code moving it.
    std::uint64_t placedAt_ = 0;
    bool jumping_ = false;
    bool followPending_ = false;  // listed to follow its object before the next step
};

}  // namespace gc
