#pragma once

namespace gc {

// The physics of one scene, as the frame loop sees it. The engine calls it inside its
// fixed steps; the physics module supplies the world behind it.
class PhysicsStage {
  public:
    virtual ~PhysicsStage() = default;

    // Advances the world by one fixed step of scaled time.
    virtual void step(float seconds) = 0;
    // Trigger and collision begin/end calls for the step just taken.
    virtual void reportContacts() = 0;
    // The scene is being unloaded: what is taken apart now calls no one.
    virtual void closing() = 0;
};

}  // namespace gc
