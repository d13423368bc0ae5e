/*
 * Changes a component's own flags first, then leaves the hooks, removal and step calls that follow
 * to the current engine.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace gc {

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!object_ || !object_->live() || !object_->activeInHierarchy())
        return;
    if (enabled)
        Engine::current().activate(*this);
    else
        Engine::current().deactivate(*this);
}

bool Component::activeAndEnabled() const {
    return enabled_ && !destroyed() && object_ && object_->activeInHierarchy();
}

void Component::destroy() {
    if (destroyPending_ || destroyed())
        return;
    destroyPending_ = true;
    // Outside a live object there is no frame's end to wait for, so its life ends at once.
    if (object_ && object_->live())
        Engine::current().requestDestroy(*this);
    else
        endLife();
}

void Component::wake() {
    // Waking one already awake queues nothing; joinWoken puts the queued ones back before a step's
    // calls.
    if (!stepsResting_)
        return;
    stepsResting_ = false;
    if (Engine::exists())
        Engine::current().woken_.push_back(this);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    return Engine::current().sequences().start(*this, std::move(sequence));
}

}  // namespace gc
