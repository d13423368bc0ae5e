/*
 * Sends sounds to the installed audio output and remembers the voice of the source's own clip, -1
 * meaning none, so that it can be stopped or made louder later. Plays are recorded before the
 * output is looked up, so a silent run keeps the same count.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>

#include "platform/media/AudioOutput.h"
#include "platform/scene/ComponentRegistry.h"

namespace gc {

void AudioSource::onEnable() {
    if (playOnStart)
        play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::play() {
    // There is room for one voice id: without this stop, the old voice would play on out of reach.
    // An empty clip therefore still silences the source.
    stop();
    if (clip.empty())
        return;
    ++playCount;
    lastPlayed = clip.name();
    if (AudioOutput* out = AudioOutput::current())
        voice_ = out->play(clip, volume, loop);
}

void AudioSource::playOneShot(const AudioClip& oneShot) {
    if (oneShot.empty())
        return;
    ++playCount;
    lastPlayed = oneShot.name();
    // The returned id is dropped, so stop() and setVolume() do not reach a one-shot.
    if (AudioOutput* out = AudioOutput::current())
        out->play(oneShot, volume, false);
}

void AudioSource::stop() {
    if (voice_ >= 0)
        if (AudioOutput* out = AudioOutput::current())
            out->stop(voice_);
    voice_ = -1;
}

void AudioSource::setVolume(float v) {
    volume = std::clamp(v, 0.0f, 1.0f);
    if (voice_ >= 0)
        if (AudioOutput* out = AudioOutput::current())
            out->setVolume(voice_, volume);
}

void AudioSource::describe(ComponentRegistry& registry) {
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
