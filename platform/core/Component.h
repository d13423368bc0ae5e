#pragma once

#include <cstdint>

#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"

namespace gc {

class SceneObject;

// Behaviour attached to a scene object. The engine calls the hooks below in
// scene order; a per-frame or per-step hook that a class does not override is called once,
// then skipped (so an override never calls the base one).
class Component : public Trackable {
  public:
    Component() = default;
    ~Component() override = default;

    SceneObject& object() const { return *object_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool activeAndEnabled() const;

    // Removed at the end of the frame.
    void destroy();

    // Runs the sequence at once up to its first wait; it ends with this component.
    SequenceHandle startSequence(Sequence sequence);

    bool resting() const { return stepsResting_; }

  protected:
    friend class Engine;
    template <class T>
    friend class WakingField;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onFrame() { withoutFrameHook_ = true; }
    virtual void onPhysicsStep() { withoutStepHook_ = true; }
    virtual void onDisable() {}
    virtual void onTriggerEnter(SceneObject& /*other*/) {}
    virtual void onTriggerExit(SceneObject& /*other*/) {}
    virtual void onCollisionEnter(SceneObject& /*other*/) {}
    virtual void onCollisionExit(SceneObject& /*other*/) {}

    // Leaves the step calls after this step, until woken: for a component with nothing to do
    // at a step until something changes. What may change is declared where it is kept: a
    // PlacementWatch on a transform, a WakingField for a field, a listener on an event.
    // Enabling it again wakes it too.
    void rest() { stepsResting_ = true; }
    // Back at the steps from the next step on; from inside a step, from the one after.
    void wake();

  public:
    // The physics step reports contacts through these.
    void triggerEnter(SceneObject& other) { onTriggerEnter(other); }
    void triggerExit(SceneObject& other) { onTriggerExit(other); }
    void collisionEnter(SceneObject& other) { onCollisionEnter(other); }
    void collisionExit(SceneObject& other) { onCollisionExit(other); }

  private:
    friend class SceneObject;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyPending_ = false;
    bool withoutFrameHook_ = false;
    bool withoutStepHook_ = false;
    bool stepsResting_ = false;
    std::uint32_t orderIndex_ = 0;  // its place in the engine's order, to wake into
};

}  // namespace gc
