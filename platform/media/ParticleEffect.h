#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Component.h"

namespace gc {

class ComponentRegistry;

// Sparks that rise from the object: emitted at a rate while playing, each living a fixed time.
// Stopping ends the emission and lets the live ones fade, or clears them too. The particles are
// kept here for drawing.
class ParticleEffect : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    struct Particle {
        glm::vec3 position{0.0f};
        float age = 0;
    };

    float emissionRate = 20;  // a second
    float lifetime = 1;       // seconds
    int maxParticles = 100;
    float startSpeed = 2;  // metres a second, upward with a little spread
    bool playOnStart = true;

    // Readable state.
    bool playing = false;
    int particleCount = 0;

    void play(bool withChildren);
    void stop(bool withChildren, bool clearParticles);
    void clear(bool withChildren);
    // Where the live ones are now, oldest first.
    std::vector<Particle> particles() const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void onFrame() override;

  private:
    template <class F>
    void forEach(bool withChildren, F&& apply);
    void emit();

    // A spark flies straight at its speed, so its birth tells where it is: a frame costs the
    // effect its clock, not a move of every spark.
    struct Spark {
        glm::vec3 origin;
        glm::vec3 velocity;
        double born;
    };
    std::vector<Spark> sparks_;
    double clock_ = 0;  // the effect's own seconds, as the frames gave them
    float owed_ = 0;    // particles due but not yet emitted
    std::uint32_t spread_ = 0x9e3779b9u;
};

}  // namespace gc
