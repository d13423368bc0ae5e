#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/CastWay.h"

namespace gc {

class SceneObject;

// Holds a camera out of what stands between it and the point it hangs from: swept as a ball
// from that point toward where the camera would be, it comes in at once to just short of
// what is in the way, and eases back out as the way clears, so that the view neither shows
// the inside of a wall nor snaps back and forth.
class CameraBoom {
  public:
    struct Settings {
        float clearance;     // the ball's radius: wider than the near plane's corners
        float easeOutSpeed;  // metres a second of scaled time
        int layerMask;       // what can be in the way
    };

    // Where the camera may be this frame, on the line from `pivot` to `wanted`; what
    // belongs to `ignored` (what the camera follows) is never in the way.
    glm::vec3 hold(const glm::vec3& pivot, const glm::vec3& wanted, const SceneObject* ignored,
                   float dt, const Settings& settings);
    // Shorter than the way allows: it moves on at the next frames by itself.
    bool easing() const { return shortfall_ > blocked_; }
    // How far out it holds the camera now; negative before the first hold.
    float length() const { return length_; }
    // The last hold would meet the same again: nothing has changed along its sweep.
    bool wayUnchanged();
    // The next hold goes straight to where the way allows, as a new view should.
    void snap() { length_ = -1; }

  private:
    float length_ = -1;
    // Short of the wanted length, now and as much as what is in the way asks: a new wanted
    // length (the view turned or zoomed) is taken at once; only what was in the way eases.
    float shortfall_ = 0;
    float blocked_ = 0;
    CastWay way_;
    bool swept_ = false;
};

}  // namespace gc
