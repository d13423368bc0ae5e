#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"

namespace gc {

// The scene objects of one loaded scene, in scene order.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    SceneObject& addRoot(std::unique_ptr<SceneObject> object) {
        roots_.push_back(std::move(object));
        return *roots_.back();
    }

  private:
    friend class Engine;
    friend class SceneObject;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace gc
