#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace gc {

class ComponentRegistry;
class RigidBody;

// One car of the traffic pool. The traffic leads it along its lane with its body kinematic, or
// with no body at all while it is far from the player. Once something else takes it (a dynamic
// body runs into it, or anything but the traffic moves it, such as the rope's pull) it is let
// loose: from then on an ordinary body until the traffic takes it back, far out of sight.
class TrafficCar : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    float speed = 0;       // along its lane, m/s, while driven
    bool loose = false;    // no longer driven: an ordinary body
    bool resting = false;  // loose, and its body asleep where it came to rest

    // Puts it on its lane, facing along heading, moving at speed.
    void drive(const glm::vec3& at, const glm::vec3& heading, float newSpeed);
    // With a kinematic body near the player, none away from it.
    void setBodied(bool bodied);
    bool bodied() const { return bodied_; }
    // Whether its placement is as drive (or release) left it: then it stands where it was put.
    bool standsWherePut() const;
    // Whether something other than drive moved it since.
    bool movedByOthers() const;
    // Let go by the traffic, at each step from then on: with its body, kinematic while
    // something else moves it and dynamic once that has stopped.
    void release();
    void takeBack();

  protected:
    void onFirstFrame() override;
    void onCollisionEnter(SceneObject& other) override;

  private:
    void setCollidersEnabled(bool enabled);
    void notePlaced(const glm::vec3& at);

    // What the traffic reads at every step first, beside speed and loose.
    bool bodied_ = false;
    int stillSteps_ = 0;  // loose and kinematic, steps since something last moved it
    // The transform's change count right after it was put there: unchanged, nothing moved it.
    std::uint64_t placedChange_ = 0;
    glm::vec3 heading_{0};  // as last turned to by drive; zero when it has to be turned again
    glm::vec3 placed_{0};
    Ref<RigidBody> body_;
};

}  // namespace gc
