#pragma once

#include "platform/core/Component.h"
#include "platform/core/ComponentCache.h"
#include "platform/core/Ref.h"

namespace gc {

class AIVehicle;
class AudioSource;
class ComponentRegistry;

// The engine of a vehicle the player drives: two looped sources, one idling and one revving,
// crossfade as the vehicle speeds up, and the whole grows louder with speed. Their volumes never
// add up to more than 1, so the engine takes no more of the mix than one loop at full volume.
// Silent while nobody drives it.
class EngineSound : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    Ref<AudioSource> idle;
    Ref<AudioSource> revving;
    float topSpeed = 20;            // metres a second, where only the revving loop is heard
    float restingLoudness = 0.55f;  // of the whole, standing still

    bool running = false;  // for scripts

  protected:
    void onFrame() override;
    void onDisable() override;

  private:
    void follow(float speed);
    void stop();

    ComponentCache<AIVehicle> vehicle_;  // asked every frame
};

}  // namespace gc
