#pragma once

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

  protected:
    friend class Engine;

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
};

}  // namespace gc
