#include "platform/media/MediaComponents.h"

#include "platform/media/AudioSource.h"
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
}

}  // namespace gc
