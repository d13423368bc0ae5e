#include "platform/media/MediaComponents.h"

#include "platform/media/Animator.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleEffect.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void describeMediaComponents(ComponentRegistry& registry) {
    registry.describe<AudioSource>("AudioSource")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("loop", &AudioSource::loop)
        .field("playOnStart", &AudioSource::playOnStart)
        .state("playCount", &AudioSource::playCount)
        .state("lastPlayed", &AudioSource::lastPlayed)
        .operation("play", &AudioSource::play)
        .operation("stop", &AudioSource::stop)
        .operation("setVolume", &AudioSource::setVolume);
    registry.describe<Animator>("Animator")
        .field("parameters", &Animator::parameters)
        .state("raised", &Animator::raised)
        .operation("reset", &Animator::reset);
    registry.describe<ParticleEffect>("ParticleEffect")
        .field("emissionRate", &ParticleEffect::emissionRate)
        .field("lifetime", &ParticleEffect::lifetime)
        .field("maxParticles", &ParticleEffect::maxParticles)
        .field("startSpeed", &ParticleEffect::startSpeed)
        .field("playOnStart", &ParticleEffect::playOnStart)
        .state("playing", &ParticleEffect::playing)
        .state("particleCount", &ParticleEffect::particleCount);
}

}  // namespace gc
