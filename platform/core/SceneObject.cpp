/*
 * Keeps the ownership tree of scene objects and the active and live flags cached in each node in
 * step with the running engine. A move or an added child changes the tree first, then the
 * transform's watch counts and the active flags, and only then tells the engine about the new
 * order and any subtree to activate or deactivate. Objects that are not live go through the same
 * edits without engine calls; addChild under a live parent makes their whole subtree live.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace gc {

SceneObject::SceneObject(std::string name) : transform_(*this), name_(std::move(name)) {}

// Members are destroyed in reverse order of declaration, so without the explicit clears
// components_ would go before children_.
SceneObject::~SceneObject() {
    // Children first, then components, so nothing outlives what it may point into.
    children_.clear();
    components_.clear();
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    const bool was = activeInHierarchy_;
    refreshActiveInHierarchy(parentActive);
    // Under an inactive parent the combined flag is false before and after, so only activeSelf_
    // changes and the engine isn't told.
    if (!live_ || was == activeInHierarchy_)
        return;
    Engine& engine = Engine::current();
    if (activeInHierarchy_)
        engine.activateSubtree(*this);
    else
        engine.deactivateSubtree(*this);
}

// Passes the combined result down, so a child switched off by itself stays inactive, with all
// below it, when its parent comes on.
void SceneObject::refreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy_ = parentActive && activeSelf_;
    for (auto& c : children_)
        c->refreshActiveInHierarchy(activeInHierarchy_);
}

SceneObject* SceneObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

SceneObject* SceneObject::findChild(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name)
            return c.get();
    return nullptr;
}

int SceneObject::siblingIndex() const {
    if (!parent_) {
        if (!Engine::exists())
            return 0;
        // roots() returns a new vector each time; this copy lets both iterators belong to the same
        // one.
        const auto roots = Engine::current().roots();
        const auto it = std::find(roots.begin(), roots.end(), this);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    const auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void SceneObject::setSiblingIndex(int index) {
    if (!parent_)
        return;  // root order follows load order
    auto& sib = parent_->children_;
    const int from = siblingIndex();
    // Out-of-range indexes go to the nearest end: among four siblings, 9 becomes 3 and -2 becomes
    // 0.
    const int to = std::clamp(index, 0, static_cast<int>(sib.size()) - 1);
    if (from == to)
        return;
    auto self = std::move(sib[from]);
    sib.erase(sib.begin() + from);
    // The index counts after the erase: moving A from 0 to 2 in A B C D leaves B C D, then gives B
    // C A D.
    sib.insert(sib.begin() + to, std::move(self));
    if (live_)
        Engine::current().orderChanged();
}

// Hands ownership to the caller, who must store the result or the object dies with it. Null for a
// root that isn't live, since its owner can't be found from here.
std::unique_ptr<SceneObject> SceneObject::detach() {
    std::vector<std::unique_ptr<SceneObject>>* owner = nullptr;
    if (parent_) {
        owner = &parent_->children_;
    } else if (live_) {
        Engine& e = Engine::current();
        owner = keptAcrossLoads_ ? &e.persistent_ : &e.scene_->roots_;
    }
    if (!owner)
        return nullptr;
    auto it = std::find_if(owner->begin(), owner->end(), [&](auto& p) { return p.get() == this; });
    if (it == owner->end())
        return nullptr;
    auto self = std::move(*it);
    owner->erase(it);
    // Must come before parent_ is cleared, just as the matching add comes after parent_ is set.
    transform_.addToParentsWatched(transform_.watchedBelow_, false);
    parent_ = nullptr;
    return self;
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorld) {
    if (newParent == parent_)
        return;
    // The walk starts at newParent itself, so parenting an object to itself is refused too.
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this)
            return;  // would make a cycle
    // World values are read while the old parents are still linked; after detach() they would be
    // lost.
    const glm::vec3 worldPos = transform_.position();
    const glm::quat worldRot = transform_.rotation();
    const glm::vec3 worldScale = [&] {
        glm::vec3 s = transform_.localScale();
        for (SceneObject* p = parent_; p; p = p->parent_)
            s *= p->transform_.localScale();
        return s;
    }();
    const bool wasActive = activeInHierarchy_;

    std::unique_ptr<SceneObject> self = detach();
    if (!self)
        return;
    if (newParent) {
        parent_ = newParent;
        transform_.addToParentsWatched(transform_.watchedBelow_, true);
        newParent->children_.push_back(std::move(self));
    } else {
        Engine& e = Engine::current();
        (keptAcrossLoads_ ? e.persistent_ : e.scene_->roots_).push_back(std::move(self));
    }
    if (keepWorld) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        glm::vec3 parentScale(1.0f);
        for (SceneObject* p = parent_; p; p = p->parent_)
            parentScale *= p->transform_.localScale();
        // A local scale of 2 under a parent of 3 is 6 in the world; under a new parent of 2 it
        // becomes 3. The floor avoids dividing by a zero scale.
        transform_.setLocalScale(worldScale / glm::max(parentScale, glm::vec3(1e-6f)));
    }
    transform_.touch();  // a new parent places it anew, even with its local values kept
    refreshActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
    if (!live_)
        return;
    Engine& e = Engine::current();
    e.orderChanged();
    if (wasActive != activeInHierarchy_) {
        if (activeInHierarchy_)
            e.activateSubtree(*this);
        else
            e.deactivateSubtree(*this);
    }
}

// Takes sole ownership and doesn't detach the child from an earlier parent. The live flags are set
// before activation, so the subtree is already live when the engine reaches it.
SceneObject& SceneObject::addChild(std::unique_ptr<SceneObject> child) {
    SceneObject& c = *child;
    c.parent_ = this;
    c.transform_.addToParentsWatched(c.transform_.watchedBelow_, true);
    children_.push_back(std::move(child));
    c.refreshActiveInHierarchy(activeInHierarchy_);
    if (live_) {
        c.setLiveRecursive(true);
        Engine::current().orderChanged();
        if (c.activeInHierarchy_)
            Engine::current().activateSubtree(c);
    }
    return c;
}

SceneObject& SceneObject::createChild(std::string name) {
    return addChild(std::make_unique<SceneObject>(std::move(name)));
}

// Frees the component, so c must not be used after the erase.
void SceneObject::removeComponent(const Component& c) {
    std::erase_if(components_, [&c](auto& p) { return p.get() == &c; });
    componentsVersion_ = ++componentsClock_;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::attachComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before activation, because the engine reads the object through the
    // component.
    c.object_ = this;
    components_.push_back(std::move(component));
    componentsVersion_ = ++componentsClock_;
    if (live_) {
        Engine::current().orderChanged();
        if (activeInHierarchy_)
            Engine::current().activate(c);
    }
}

// Repeated calls do nothing. A live object is left to the engine's queue; otherwise its references
// empty at once, while its memory stays with its owner.
void SceneObject::destroy() {
    if (destroyPending_ || destroyed())
        return;
    destroyPending_ = true;
    if (live_)
        Engine::current().requestDestroy(*this);
    else
        endLifeRecursive();
}

void SceneObject::keepAcrossLoads() {
    if (keptAcrossLoads_ || !live_)
        return;
    Engine::current().makePersistent(*this);
}

void SceneObject::setLiveRecursive(bool live) {
    live_ = live;
    for (auto& c : children_)
        c->setLiveRecursive(live);
}

void SceneObject::endLifeRecursive() {
    for (auto& c : children_)
        c->endLifeRecursive();
    for (auto& c : components_)
        c->endLife();
    endLife();
}

}  // namespace gc
