#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace gc {

class Engine;

// An entity of a scene: name, tag, layer, active flag, transform, ordered children
// and components. It owns its children and its components.
class SceneObject : public Trackable {
  public:
    explicit SceneObject(std::string name = "Object");
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t index) const;
    SceneObject* findChild(std::string_view name) const;
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
    int siblingIndex() const;
    void setSiblingIndex(int index);

    // Moves this object under newParent (nullptr: to the root of its scene). The world
    // placement is kept unless keepWorld is false, then the local values are kept.
    void setParent(SceneObject* newParent, bool keepWorld = true);
    SceneObject& addChild(std::unique_ptr<SceneObject> child);
    SceneObject& createChild(std::string name);

    // Names from the root down, joined by '/'.
    std::string path() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        attachComponent(std::move(c));
        return ref;
    }
    void attachComponent(std::unique_ptr<Component> component);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()))
                return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* t = getComponent<T>())
            return t;
        for (const auto& ch : children_)
            if (auto* t = ch->getComponentInChildren<T>())
                return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Changes whenever a component is added or taken out, so a lookup can be kept until then.
    // Numbers are never handed out twice, to any object: an object made where a destroyed one
    // lay can't be taken for it.
    std::uint64_t componentsVersion() const { return componentsVersion_; }

    // Removed, with its children, at the end of the frame.
    void destroy();
    bool destroyPending() const { return destroyPending_; }

    // Survives scene loads; moves the object to the root first.
    void keepAcrossLoads();
    bool keptAcrossLoads() const { return keptAcrossLoads_; }

    // Live objects belong to the running scene and receive lifecycle calls.
    bool live() const { return live_; }

  private:
    friend class Engine;
    friend class Component;

    void setLiveRecursive(bool live);
    void refreshActiveInHierarchy(bool parentActive);
    void endLifeRecursive();
    std::unique_ptr<SceneObject> detach();
    void removeComponent(const Component& c);

    // What the frame's and the steps' calls read of an object, side by side with the
    // transform's change count, so that asking costs a cache line or two, not five.
    SceneObject* parent_ = nullptr;
    std::uint64_t componentsVersion_ = 0;
    static inline std::uint64_t componentsClock_ = 0;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool live_ = false;
    bool destroyPending_ = false;
    bool keptAcrossLoads_ = false;
    Transform transform_;
    std::string name_;
    std::string tag_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gc
