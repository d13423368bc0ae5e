#pragma once

#include "platform/media/AudioClip.h"

namespace gc {

// Where audio sources send their sound. With none installed (headless, or no
// sound card) sources stay silent but still keep track of what they played.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Returns a voice id for later volume changes and stops, or -1.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual void stop(int voice) = 0;

    static AudioOutput* current() { return current_; }
    static void install(AudioOutput* output) { current_ = output; }

  private:
    static inline AudioOutput* current_ = nullptr;
};

}  // namespace gc
