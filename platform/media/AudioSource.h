#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"

namespace gc {

class ComponentRegistry;

// Plays clips on a scene object. A plain play restarts the source's own clip; a
// one-shot plays over it without replacing it.
class AudioSource : public Component {
  public:
    static void describe(ComponentRegistry& registry);

    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnStart = false;

    void play();
    void playOneShot(const AudioClip& oneShot);
    void stop();
    void setVolume(float v);

    // What the source played, for scripts and tests that cannot hear it.
    int playCount = 0;
    std::string lastPlayed;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    int voice_ = -1;
};

}  // namespace gc
