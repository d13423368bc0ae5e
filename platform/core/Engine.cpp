/*
 * Runs the scene frame by frame: input, first-frame calls, physics steps, frame calls, due
 * sequences, then removal and any pending load. Objects come in through openScene or addObject,
 * whose activation runs onCreate and onEnable and queues the first-frame call. Once started, a
 * component joins the frame and step lists, which follow scene order and are rebuilt after the
 * structure changes. Destruction and loadScene requests wait for the frame's end, because those
 * lists hold plain pointers that must stay good while hooks run.
 */
#include "platform/core/Engine.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace gc {

namespace {
// Most catch-up steps in one frame, so a long stall doesn't snowball.
constexpr int kMaxPhysicsStepsPerFrame = 16;

// Depth first, an object's own components before its children's: this walk is the scene order that
// orderIndex_ numbers. Inactive objects are included.
void collectOrder(SceneObject& o, std::vector<Component*>& out) {
    for (const auto& c : o.components())
        out.push_back(c.get());
    for (const auto& ch : o.children())
        collectOrder(*ch, out);
}

// False stops the whole walk, not just this branch. A destroyed object answers true, so its
// subtree is skipped and its siblings are still visited.
bool visitTree(SceneObject& o, const std::function<bool(SceneObject&)>& visit) {
    if (o.destroyed())
        return true;
    if (!visit(o))
        return false;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (!visitTree(*o.child(i), visit))
            return false;
    return true;
}
}  // namespace

Engine::Engine() : scene_(std::make_unique<Scene>("")) {
    current_ = this;
}

// current_ is cleared last, since the onDisable hooks run by the unloading may still ask for the
// engine, and only if no newer engine has taken the place.
Engine::~Engine() {
    sequences_.clear();
    closeScene();
    unload(persistent_);
    if (current_ == this)
        current_ = nullptr;
}

Engine& Engine::current() {
    return *current_;
}

const std::string& Engine::sceneName() const {
    return scene_->name();
}

// Switches at once and lets a SceneLoadError out to the caller, whereas loadScene waits for the
// frame's end and keeps the error for takeLoadError.
void Engine::openScene(const std::string& name) {
    if (!factory_)
        throw SceneLoadError("no scene source to load \"" + name + "\" from");
    openScene(factory_(name));
}

void Engine::openScene(std::unique_ptr<Scene> scene) {
    closeScene();
    scene_ = std::move(scene);
    // Every root is made active and live before the first hook runs, so an onCreate in the first
    // root can already find an object under the last.
    for (auto& r : scene_->roots_) {
        r->parent_ = nullptr;
        r->refreshActiveInHierarchy(true);
        r->setLiveRecursive(true);
    }
    orderChanged();
    // A component's onCreate may add roots or move its object to the kept ones, so walk
    // a snapshot; roots added meanwhile were activated as they were added.
    std::vector<Ref<SceneObject>> opening;
    for (auto& r : scene_->roots_)
        opening.emplace_back(r.get());
    for (auto& ref : opening)
        if (SceneObject* r = ref.get(); r && r->activeInHierarchy())
            activateSubtree(*r);
}

// Only noted here, for performPendingLoad. A second request in the same frame replaces the first,
// and a plain one also drops the progress handle of an async one.
void Engine::loadScene(const std::string& name) {
    pendingLoad_ = name;
    loadPending_ = true;
    asyncLoad_.reset();
}

bool Engine::loadScene(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList_.size()))
        return false;
    loadScene(sceneList_[index]);
    return true;
}

int Engine::sceneIndex(const std::string& name) const {
    const auto it = std::find(sceneList_.begin(), sceneList_.end(), name);
    return it == sceneList_.end() ? -1 : static_cast<int>(it - sceneList_.begin());
}

std::shared_ptr<const SceneLoadProgress> Engine::loadSceneAsync(int index) {
    // The handle is made after this call, which would reset it. A bad index gives null and leaves
    // an earlier request standing.
    if (!loadScene(index))
        return nullptr;
    asyncLoad_ = std::make_shared<SceneLoadProgress>();
    return asyncLoad_;
}

std::string Engine::takeLoadError() {
    return std::exchange(loadError_, {});
}

SceneObject& Engine::createObject(std::string name) {
    return addObject(std::make_unique<SceneObject>(std::move(name)));
}

SceneObject& Engine::addObject(std::unique_ptr<SceneObject> object) {
    SceneObject& o = scene_->addRoot(std::move(object));
    o.parent_ = nullptr;
    o.refreshActiveInHierarchy(true);
    o.setLiveRecursive(true);
    orderChanged();
    if (o.activeInHierarchy())
        activateSubtree(o);
    return o;
}

void Engine::activateSubtree(SceneObject& o) {
    if (!o.activeInHierarchy() || o.destroyed())
        return;
    // By index, with the size read each time: a hook may add components or children, which would
    // invalidate an iterator, and those added are reached too.
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        Component& c = *o.components_[i];
        if (!o.activeInHierarchy())
            return;  // a component switched its own object off
        activate(c);
    }
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        activateSubtree(*o.children_[i]);
}

void Engine::deactivateSubtree(SceneObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i)
        deactivate(*o.components_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        deactivateSubtree(*o.children_[i]);
}

void Engine::activate(Component& c) {
    if (c.destroyed() || !c.object_->activeInHierarchy())
        return;
    // Runs once in a component's life, even for a disabled one, as long as its object is active.
    if (!c.created_) {
        c.created_ = true;
        c.onCreate();
    }
    // Asked afresh because onCreate may have switched off the component or its object. The flag is
    // set before the hook, so activation from inside onEnable can't run it twice.
    if (c.enabled_ && !c.enabledCalled_ && c.activeAndEnabled()) {
        c.enabledCalled_ = true;
        // Before onEnable, so that a rest() called in that hook holds.
        c.wake();
        c.onEnable();
    }
    // A disabled one is queued as well; runFirstFrameCalls drops it, and enabling it later queues
    // it again.
    if (!c.started_)
        firstFrames_.push_back(&c);
}

// Does nothing unless onEnable ran, so whole subtrees can be passed through here whatever their
// state, and each onDisable answers one onEnable.
void Engine::deactivate(Component& c) {
    if (!c.enabledCalled_)
        return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Engine::requestDestroy(SceneObject& o) {
    destroyObjects_.emplace_back(&o);
}

void Engine::requestDestroy(Component& c) {
    destroyComponents_.emplace_back(&c);
}

void Engine::makePersistent(SceneObject& o) {
    if (o.parent_)
        o.setParent(nullptr, true);
    auto it = std::find_if(scene_->roots_.begin(), scene_->roots_.end(),
                           [&](auto& p) { return p.get() == &o; });
    // One already kept is no longer among the scene's roots, so asking twice changes nothing.
    if (it == scene_->roots_.end())
        return;
    o.keptAcrossLoads_ = true;
    persistent_.push_back(std::move(*it));
    scene_->roots_.erase(it);
    orderChanged();
}

void Engine::rebuildOrder() {
    order_.clear();
    for (auto& r : scene_->roots_)
        collectOrder(*r, order_);
    for (auto& r : persistent_)
        collectOrder(*r, order_);
    frameCalls_.clear();
    stepCalls_.clear();
    // The scan below takes in every started component that is awake, so those waiting here need no
    // joining of their own.
    woken_.clear();
    // Only started components are called; the levels not being played hold many that aren't.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        Component* c = order_[i];
        c->orderIndex_ = static_cast<std::uint32_t>(i);
        if (!c->started_)
            continue;
        if (!c->withoutFrameHook_)
            frameCalls_.push_back(c);
        if (!c->withoutStepHook_ && !c->stepsResting_)
            stepCalls_.push_back(c);
    }
    orderDirty_ = false;
}

void Engine::runFirstFrameCalls() {
    if (firstFrames_.empty())
        return;
    // Calls may add or reorder: they are taken from a copy, and those they add wait a frame.
    std::vector<Component*> starting = std::exchange(firstFrames_, {});
    // With the order out of date, orderIndex_ can't be sorted by, and the queue may point to
    // components freed at the last frame's end. The whole fresh order stands in for it, and the
    // loop below passes over those already started.
    const bool sweep = orderDirty_;
    if (sweep) {
        rebuildOrder();
        starting = order_;
    } else {
        // A component activated twice is in the list twice; the order is the engine's.
        std::sort(starting.begin(), starting.end(), inOrder);
        starting.erase(std::unique(starting.begin(), starting.end()), starting.end());
    }
    for (Component* c : starting) {
        if (c->started_ || !c->created_ || !c->activeAndEnabled())
            continue;
        c->started_ = true;
        // If a hook has upset the order meanwhile, the next rebuild finds this one by its started_
        // flag.
        if (!orderDirty_)
            joinStarted(*c);
        c->onFirstFrame();
    }
}

// Needs a list already sorted by current indices; one that is in it is not added again.
void Engine::joinInOrder(std::vector<Component*>& calls, Component& c) {
    const auto at = std::lower_bound(calls.begin(), calls.end(), &c, inOrder);
    if (at == calls.end() || *at != &c)
        calls.insert(at, &c);
}

void Engine::joinStarted(Component& c) {
    if (!c.withoutFrameHook_)
        joinInOrder(frameCalls_, c);
    if (!c.withoutStepHook_ && !c.stepsResting_)
        joinInOrder(stepCalls_, c);
}

void Engine::runPhysicsSteps() {
    physicsDebt_ += Time::frameTime();
    int steps = 0;
    // A debt of 2.5 steps runs two and leaves half a step for the next frame. The small slack
    // keeps rounding from putting off a step that is due.
    while (physicsDebt_ >= Time::kPhysicsStep - 1e-6f && steps < kMaxPhysicsStepsPerFrame) {
        physicsDebt_ -= Time::kPhysicsStep;
        ++steps;
        if (PhysicsStage* physics = scene_->physics())
            physics->step(Time::kPhysicsStep);
        if (orderDirty_)
            rebuildOrder();
        if (!woken_.empty())
            joinWoken();
        bool leaving = false;
        for (std::size_t i = 0, n = stepCalls_.size(); i < n; ++i) {
            Component* c = stepCalls_[i];
            if (callable(*c)) {
                c->onPhysicsStep();
                leaving |= c->withoutStepHook_ || c->stepsResting_;
            }
        }
        // Taken out after the loop, since erasing during it would shift the indices and skip a
        // component.
        if (leaving)
            std::erase_if(stepCalls_, [](const Component* c) {
                return c->withoutStepHook_ || c->stepsResting_;
            });
        // Looked up again: a per-step call may have made the first body.
        if (PhysicsStage* physics = scene_->physics())
            physics->reportContacts();
    }
    // What is still owed is dropped: a stall worth 40 steps runs 16 and forgets the other 24.
    if (steps == kMaxPhysicsStepsPerFrame)
        physicsDebt_ = 0;
}

// One that rested again is passed over, and one not yet started gets its place from joinStarted.
void Engine::joinWoken() {
    for (Component* c : woken_)
        if (!c->stepsResting_ && !c->withoutStepHook_ && c->started_)
            joinInOrder(stepCalls_, *c);
    woken_.clear();
}

void Engine::runFrameCalls() {
    if (orderDirty_)
        rebuildOrder();
    // The calls are only rebuilt between steps, and nothing is freed before the frame ends.
    bool hookless = false;
    for (std::size_t i = 0, n = frameCalls_.size(); i < n; ++i) {
        Component* c = frameCalls_[i];
        if (callable(*c)) {
            c->onFrame();
            hookless |= c->withoutFrameHook_;
        }
    }
    if (hookless)
        std::erase_if(frameCalls_, [](const Component* c) { return c->withoutFrameHook_; });
}

void Engine::frame(float realSeconds) {
    Time::beginFrame(realSeconds);
    for (FrameStage* stage : stages_)
        stage->handleInput();
    // Ahead of the steps and frame calls, so a component starting now gets its onFirstFrame before
    // either and can join both in this same frame.
    runFirstFrameCalls();
    runPhysicsSteps();
    runFrameCalls();
    sequences_.resumeDue();
    if (afterSequences_)
        afterSequences_();
    removeDestroyed();
    performPendingLoad();
}

void Engine::removeDestroyed() {
    if (destroyComponents_.empty() && destroyObjects_.empty())
        return;
    // Taken out first: onDisable may ask for more destruction, handled next frame.
    auto components = std::exchange(destroyComponents_, {});
    auto objects = std::exchange(destroyObjects_, {});
    std::vector<Component*> doomedComponents;
    for (auto& ref : components) {
        Component* c = ref.get();
        if (!c)
            continue;
        // onDisable runs while the component and its object are still whole; memory is freed only
        // after all the hooks are done.
        deactivate(*c);
        c->endLife();
        doomedComponents.push_back(c);
    }
    std::vector<SceneObject*> doomedObjects;
    for (auto& ref : objects) {
        SceneObject* o = ref.get();
        if (!o)
            continue;  // went with a parent destroyed before it
        deactivateSubtree(*o);
        o->endLifeRecursive();
        doomedObjects.push_back(o);
    }
    // Sequences hold their host's frame; end them before the memory goes.
    sequences_.dropOrphans();
    // Components before objects, as removeComponent needs the owner, which may itself be doomed.
    for (Component* c : doomedComponents)
        c->object_->removeComponent(*c);
    for (SceneObject* o : doomedObjects)
        o->detach();
    orderChanged();
}

void Engine::closeScene() {
    if (PhysicsStage* physics = scene_->physics())
        physics->closing();
    unload(scene_->roots_);
}

void Engine::unload(std::vector<std::unique_ptr<SceneObject>>& roots) {
    // Separate passes: each root's onDisable hooks run before any root's life ends, so they can
    // still reach objects under the others.
    for (auto& r : roots)
        deactivateSubtree(*r);
    for (auto& r : roots)
        r->endLifeRecursive();
    sequences_.dropOrphans();
    roots.clear();
    orderChanged();
}

void Engine::performPendingLoad() {
    if (asyncScene_) {
        // Taken before opening, so that an onCreate asking for another async load gets a handle
        // this one doesn't touch.
        const auto progress = std::exchange(asyncLoad_, {});
        openScene(std::move(asyncScene_));
        if (progress)
            progress->progress_ = 1.0f;
        return;
    }
    if (!loadPending_)
        return;
    // Cleared before the attempt, so a failed load is not tried again every frame.
    loadPending_ = false;
    const std::string name = std::exchange(pendingLoad_, {});
    try {
        if (!factory_)
            throw SceneLoadError("no scene source to load \"" + name + "\" from");
        // Built while the old scene is still open: if the factory throws, that scene plays on.
        std::unique_ptr<Scene> next = factory_(name);
        if (asyncLoad_) {
            // Shown as built for a frame before the switch, so a loading screen can follow it.
            asyncScene_ = std::move(next);
            asyncLoad_->progress_ = 0.9f;
            return;
        }
        openScene(std::move(next));
    } catch (const SceneLoadError& e) {
        loadError_ = e.what();
        asyncLoad_.reset();
    }
}

}  // namespace gc

namespace gc {

// Visits inactive objects too, the open scene's before the kept ones, until the visitor returns
// false.
void Engine::forEachObject(const std::function<bool(SceneObject&)>& visit) const {
    for (SceneObject* r : roots())
        if (!visitTree(*r, visit))
            return;
}

std::vector<SceneObject*> Engine::roots() const {
    std::vector<SceneObject*> out;
    out.reserve(scene_->roots_.size() + persistent_.size());
    for (const auto& r : scene_->roots_)
        out.push_back(r.get());
    for (const auto& r : persistent_)
        out.push_back(r.get());
    return out;
}

// The first active match in scene order, or null.
SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (o.activeInHierarchy() && o.tag() == tag)
            found = &o;
        return found == nullptr;
    });
    return found;
}

}  // namespace gc
