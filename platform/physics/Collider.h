#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsLink.h"

class btCollisionObject;
class btCollisionShape;

namespace gc {

template <class Owner>
class FieldsBuilder;
class PhysicsWorld;
class RigidBody;

// A shape on a scene object. Solid colliders under an enabled rigid body become part of
// its shape; the others stand in the world on their own, fixed where their object is.
// A trigger never pushes: it reports the bodies that overlap it. The shape, trigger flag,
// centre and the object's scale are taken when the collider is enabled.
class Collider : public Component, private Transform::Watcher {
  public:
    // The fields every shape shares.
    static void describeFields(FieldsBuilder<Collider>& fields);

    Collider();
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0.0f};  // in the object's own space

    // The body this collider is part of, or none.
    RigidBody* body() const { return body_; }

    // The shape in the object's own space, at the given world scale of the object.
    virtual std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const = 0;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    friend class PhysicsWorld;
    friend class RigidBody;

    void worldMoved() override;
    glm::vec3 worldScale() const;
    // Where the shape's own origin is: the object's placement moved by the centre.
    void worldPose(glm::vec3& position, glm::quat& rotation) const;
    // A collider standing on its own follows its object before the step after it moved.
    void followObject(PhysicsWorld& world);

    PhysicsWorld* world_ = nullptr;
    RigidBody* body_ = nullptr;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> standalone_;
    std::size_t standaloneAt_ = 0;  // its place in the world's list of those on their own
    PhysicsLink link_;
    std::uint64_t placedAt_ = 0;  // the object's last world change it followed
    bool followPending_ = false;  // listed to follow its object before the next step
};

}  // namespace gc
