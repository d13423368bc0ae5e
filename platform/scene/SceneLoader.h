#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace gc {

// Builds scenes and templates from the JSON files under a content folder:
// scenes/NAME.json and templates/PATH.json (e.g. templates/Prefabs/CustomAd.json).
// Every fault is a SceneLoadError with one line: file, object path, component,
// field and what was expected.
class SceneLoader {
  public:
    explicit SceneLoader(std::filesystem::path contentDir);

    const std::filesystem::path& contentDir() const { return contentDir_; }

    std::unique_ptr<Scene> loadScene(const std::string& name) const;
    std::unique_ptr<Scene> loadSceneFile(const std::filesystem::path& file,
                                         const std::string& name) const;
    // A template's objects, not yet live; absolute paths in it resolve in the running scene.
    std::unique_ptr<SceneObject> instantiate(const std::string& templatePath) const;
    // The same, put into the running scene as a new root object.
    SceneObject& spawn(const std::string& templatePath) const;

    SceneFactory factory() const {
        return [this](const std::string& name) { return loadScene(name); };
    }

    // The loader the game instantiates templates from while playing; none until the app sets it.
    static const SceneLoader* current() { return current_; }
    static void setCurrent(const SceneLoader* loader) { current_ = loader; }

  private:
    static inline const SceneLoader* current_ = nullptr;
    std::filesystem::path contentDir_;
};

}  // namespace gc
