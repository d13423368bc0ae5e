#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SequenceRunner.h"

namespace gc {

// Builds a scene by name, or throws SceneLoadError with one clear line.
using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name)>;

struct SceneLoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The progress of a scene load that runs over frames: the next scene is built at the end of
// one frame and replaces the current one at the end of the next.
class SceneLoadProgress {
  public:
    // 0 asked for, 0.9 built, 1 switched to.
    float progress() const { return progress_; }
    bool done() const { return progress_ >= 1.0f; }

  private:
    friend class Engine;
    float progress_ = 0;
};

// A module's own pass in the frame, where input is gathered: the UI's pointer events, the ads
// SDK's callbacks.
class FrameStage {
  public:
    virtual ~FrameStage() = default;
    virtual void handleInput() = 0;
};

// Runs the frame loop over the current scene and the objects kept across loads.
// One engine exists at a time; components reach it through Engine::current().
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    void setSceneFactory(SceneFactory factory) { factory_ = std::move(factory); }
    // Scene names in build order, for loading by index.
    void setSceneList(std::vector<std::string> names) { sceneList_ = std::move(names); }
    // The named scene's index in the list; -1 when it is not there.
    int sceneIndex(const std::string& name) const;

    // Replaces the current scene now; throws SceneLoadError when it can't be built.
    void openScene(const std::string& name);
    void openScene(std::unique_ptr<Scene> scene);
    // Asks for a load at the end of this frame, as the game does.
    void loadScene(const std::string& name);
    bool loadScene(int index);
    // The same load, over two frames; empty for an index outside the scene list.
    std::shared_ptr<const SceneLoadProgress> loadSceneAsync(int index);
    // The message of a requested load that failed, then cleared.
    std::string takeLoadError();

    const std::string& sceneName() const;
    Scene& scene() { return *scene_; }

    // A new root object in the running scene; lifecycle calls start at once.
    SceneObject& createObject(std::string name);
    SceneObject& addObject(std::unique_ptr<SceneObject> object);

    // One frame of realSeconds of real time.
    void frame(float realSeconds);
    // Stages run in the order added; the stage must outlive its place here.
    void addStage(FrameStage& stage) { stages_.push_back(&stage); }
    void removeStage(FrameStage& stage) { std::erase(stages_, &stage); }
    // Work that runs each frame after the timed sequences (cameras, drawing).
    void setAfterSequences(std::function<void()> hook) { afterSequences_ = std::move(hook); }

    // Every live object in scene order: the scene's, then those kept across loads.
    void forEachObject(const std::function<bool(SceneObject&)>& visit) const;
    SceneObject* findWithTag(std::string_view tag) const;
    // Every component of type T on a live object, in scene order, inactive ones too: for what
    // looks for a few components every frame in a scene of thousands of objects. Searched
    // again only once the structure has changed, which also ends the list's life.
    template <class T>
    const std::vector<T*>& componentsOf() const;
    std::vector<SceneObject*> roots() const;

    SequenceRunner& sequences() { return sequences_; }

    // Changes whenever objects or components come, go or move in the hierarchy, so that
    // what is built from the hierarchy knows when to build again.
    std::uint64_t structureVersion() const { return structureVersion_; }

  private:
    friend class SceneObject;
    friend class Component;

    void activateSubtree(SceneObject& o);
    void deactivateSubtree(SceneObject& o);
    void activate(Component& c);
    void deactivate(Component& c);
    void requestDestroy(SceneObject& o);
    void requestDestroy(Component& c);
    void makePersistent(SceneObject& o);
    void orderChanged() {
        orderDirty_ = true;
        ++structureVersion_;
    }

    void rebuildOrder();
    void runFirstFrameCalls();
    void runPhysicsSteps();
    // Puts the components woken since the last step back among the step calls, in order.
    void joinWoken();
    // A component just started joins the frame's and the step's calls in its place.
    void joinStarted(Component& c);
    static bool inOrder(const Component* a, const Component* b) {
        return a->orderIndex_ < b->orderIndex_;
    }
    static void joinInOrder(std::vector<Component*>& calls, Component& c);
    void runFrameCalls();
    // Started, enabled, on an active object and not destroyed: whom the steps and frames call.
    static bool callable(const Component& c) {
        return c.started_ && c.enabled_ && c.object_->activeInHierarchy() && !c.destroyed();
    }
    void removeDestroyed();
    void closeScene();
    void unload(std::vector<std::unique_ptr<SceneObject>>& roots);
    void performPendingLoad();

    struct IndexBase {
        virtual ~IndexBase() = default;
        std::uint64_t version = 0;
    };
    template <class T>
    struct IndexOf : IndexBase {
        std::vector<T*> found;
    };

    static inline Engine* current_ = nullptr;

    SceneFactory factory_;
    std::vector<std::string> sceneList_;
    std::unique_ptr<Scene> scene_;
    std::vector<std::unique_ptr<SceneObject>> persistent_;
    std::string pendingLoad_;
    bool loadPending_ = false;
    std::string loadError_;
    std::shared_ptr<SceneLoadProgress> asyncLoad_;
    std::unique_ptr<Scene> asyncScene_;

    std::vector<Component*> order_;
    // Of order_, those not yet found without a per-frame or per-step hook.
    std::vector<Component*> frameCalls_;
    std::vector<Component*> stepCalls_;
    // Woken out of rest, not yet back among stepCalls_; a rebuild of the order takes them in.
    std::vector<Component*> woken_;
    bool orderDirty_ = true;
    std::uint64_t structureVersion_ = 1;
    // Activated and not yet started, for their first-frame call. Like woken_, good only while
    // the order stands: anything freed changes the order, and then the whole order is looked
    // through instead.
    std::vector<Component*> firstFrames_;
    float physicsDebt_ = 0;

    std::vector<Ref<SceneObject>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    SequenceRunner sequences_;
    std::function<void()> afterSequences_;
    std::vector<FrameStage*> stages_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<IndexBase>> indexes_;
};

template <class T>
const std::vector<T*>& Engine::componentsOf() const {
    std::unique_ptr<IndexBase>& slot = indexes_[std::type_index(typeid(T))];
    if (!slot)
        slot = std::make_unique<IndexOf<T>>();
    auto& index = static_cast<IndexOf<T>&>(*slot);
    // Versions start at 1, so a new index is always searched.
    if (index.version != structureVersion_) {
        index.version = structureVersion_;
        index.found.clear();
        forEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    index.found.push_back(t);
            return true;
        });
    }
    return index.found;
}

}  // namespace gc
