#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/PhysicsStage.h"
#include "platform/core/SceneObject.h"

namespace gc {

// The scene objects of one loaded scene, in scene order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // Made by the physics module when the first body or collider needs it.
    PhysicsStage* physics() const { return physics_.get(); }
    void setPhysics(std::unique_ptr<PhysicsStage> physics) { physics_ = std::move(physics); }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject& addRoot(std::unique_ptr<SceneObject> object) {
        roots_.push_back(std::move(object));
        return *roots_.back();
    }

  private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    // Declared before the roots so that it outlives them.
    std::unique_ptr<PhysicsStage> physics_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace gc
