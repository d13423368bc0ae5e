/*
 * Keeps an object's placement relative to its parent and works out the world placement when asked.
 * Setters stamp the transform from one shared clock; getters compare the newest stamp along the
 * parent chain with that of their cached result and recompute only when they differ. World setters
 * first convert into the parent's space. Watchers form a linked list through their own fields, and
 * a count kept up the parent chain lets a move skip branches without any.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/SceneObject.h"

namespace gc {

namespace {
const Transform* parentOf(const SceneObject& o) {
    return o.parent() ? &o.parent()->transform() : nullptr;
}

glm::mat4 placement(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
    m *= glm::mat4_cast(rotation);
    return glm::scale(m, scale);
}
}  // namespace

glm::quat Transform::quatFromEuler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::eulerFromQuat(const glm::quat& q) {
    // Inverse of Y * X * Z; angles wrapped to [0, 360) so a round trip reads naturally.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes columns first, and for Y * X * Z the element m[2][1] is -sin x. The clamp
    // matters because rounding can push it past 1, where asin gives NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Within about 0.8 degrees of straight up or down, y and z turn about nearly the same axis
        // and can't be told apart, so y takes the whole turn and z is 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        // fmod keeps the sign, so -90 stays -90 and becomes 270 below; 359.9998, a rounding error
        // short of a full turn, becomes 0.
        deg[i] = std::fmod(deg[i], 360.0f);
        if (deg[i] < 0)
            deg[i] += 360.0f;
        if (deg[i] > 359.9995f)
            deg[i] = 0;
    }
    return deg;
}

glm::quat Transform::localRotation() const {
    return localTurn_;
}

glm::mat4 Transform::localMatrix() const {
    return placement(localPosition_, localTurn_, localScale_);
}

const Transform::World& Transform::world() const {
    const std::uint64_t change = lastWorldChange();
    // The caches start out stamped with the largest 64-bit value, which no real change has, so the
    // first read computes.
    if (change == worldAt_)
        return world_;
    worldAt_ = change;
    if (const Transform* p = parentOf(owner_)) {
        const glm::mat4& parent = p->matrix();
        // The position goes through the parent's matrix and so takes its scale; the rotation is
        // multiplied from turns alone, which keeps scale out of it.
        world_ = {glm::vec3(parent * glm::vec4(localPosition_, 1.0f)), p->rotation() * localTurn_};
    } else {
        world_ = {localPosition_, localTurn_};
    }
    return world_;
}

glm::mat4 Transform::worldMatrix() const {
    return matrix();
}

const glm::mat4& Transform::matrix() const {
    const std::uint64_t change = lastWorldChange();
    if (change == matrixAt_)
        return matrix_;
    matrixAt_ = change;
    const glm::mat4 local = localMatrix();
    const Transform* p = parentOf(owner_);
    matrix_ = p ? p->matrix() * local : local;
    return matrix_;
}

const glm::mat4& Transform::worldInverse() const {
    const glm::mat4& m = matrix();
    // matrix() has just brought matrixAt_ up to date, so it must be called before this comparison.
    if (inverseAt_ != matrixAt_) {
        inverseAt_ = matrixAt_;
        inverse_ = glm::inverse(m);
    }
    return inverse_;
}

glm::vec3 Transform::position() const {
    return world().position;
}

void Transform::setPosition(const glm::vec3& world) {
    const Transform* p = parentOf(owner_);
    localPosition_ = p ? glm::vec3(p->worldInverse() * glm::vec4(world, 1.0f)) : world;
    touch();
}

glm::quat Transform::rotation() const {
    return world().rotation;
}

void Transform::setRotation(const glm::quat& world) {
    const Transform* p = parentOf(owner_);
    // Goes through angles so that localEuler_ and localTurn_ keep describing the same turn.
    setLocalTurn(eulerFromQuat(p ? glm::inverse(p->rotation()) * world : world));
    touch();
}

std::uint64_t Transform::lastWorldChange() const {
    // The largest stamp is enough because all transforms draw from one growing clock: a later
    // change anywhere in the chain exceeds every earlier one.
    std::uint64_t latest = lastChange_;
    for (const SceneObject* p = owner_.parent(); p; p = p->parent())
        latest = std::max(latest, p->transform().lastChange_);
    return latest;
}

Transform::~Transform() {
    for (Watcher* w = watchers_; w;) {
        Watcher* next = w->next_;
        w->next_ = nullptr;
        w->watching_ = nullptr;
        w = next;
    }
}

void Transform::addWatcher(Watcher& watcher) {
    // Overwrites next_, so the watcher must not be on another list at this point.
    watcher.next_ = watchers_;
    watcher.watching_ = this;
    watchers_ = &watcher;
    ++watchedBelow_;
    addToParentsWatched(1, true);
}

void Transform::removeWatcher(Watcher& watcher) {
    // w points at the link rather than the entry, so the head needs no case of its own. A watcher
    // not found here leaves the counts alone.
    for (Watcher** w = &watchers_; *w; w = &(*w)->next_) {
        if (*w != &watcher)
            continue;
        *w = watcher.next_;
        watcher.next_ = nullptr;
        watcher.watching_ = nullptr;
        --watchedBelow_;
        addToParentsWatched(1, false);
        return;
    }
}

void Transform::tellWatchers() const {
    // next_ is read after worldMoved returns, so a watcher must not remove itself during the call.
    for (Watcher* w = watchers_; w; w = w->next_)
        w->worldMoved();
    for (const auto& child : owner_.children())
        if (child->transform().watchedBelow_)
            child->transform().tellWatchers();
}

void Transform::addToParentsWatched(std::uint64_t count, bool joining) const {
    for (SceneObject* p = owner_.parent(); p; p = p->parent()) {
        std::uint64_t& watched = p->transform().watchedBelow_;
        watched = joining ? watched + count : watched - count;
    }
}

glm::vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}

void Transform::setEulerAngles(const glm::vec3& world) {
    setRotation(quatFromEuler(world));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}

void Transform::lookAlong(const glm::vec3& direction) {
    const float length = glm::length(direction);
    // Written this way round so that a NaN length returns too.
    if (!(length > 0))
        return;
    const glm::vec3 d = direction / length;
    // For direction (0, 1, 1), d.y and flat are both about 0.707, giving pitch -45 (nose up) and
    // yaw 0.
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Positive x turns the nose down; y turns about world up.
    const float pitch = glm::degrees(std::atan2(-d.y, flat));
    const float yaw = flat > 1e-6f ? glm::degrees(std::atan2(d.x, d.z)) : eulerAngles().y;
    setEulerAngles({pitch, yaw, 0});
}

}  // namespace gc
