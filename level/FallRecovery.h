#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/PlacementWatch.h"
#include "platform/scene/Event.h"

namespace gc {

class ComponentRegistry;
class RigidBody;

// Puts the hero or a vehicle back where it last stood on something solid once it has fallen
// below the city: whatever gets past the edge, or through the ground, is not lost for good.
// The scene binds `onPutBack` to a fade of the screen, so the jump reads as one.
//
// Between moves of its object it rests from the steps: what does not move neither finds new
// ground nor falls.
class FallRecovery : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    FallRecovery();

    float lowestHeight = -5;     // below this it has fallen
    float standingReach = 0.5f;  // how far below its origin ground still counts as stood on
    Event onPutBack;

    // Readable state.
    glm::vec3 safePlace{0.0f};
    int putBacks = 0;

  protected:
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;

  private:
    bool standing() const;
    void putBack();

    PlacementWatch ownPlacement_;
    float safeHeading_ = 0;  // degrees: a vehicle comes back upright, facing as it stood
    ComponentCache<RigidBody> body_;
};

}  // namespace gc
