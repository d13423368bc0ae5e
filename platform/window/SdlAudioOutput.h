#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/media/AudioOutput.h"

struct Mix_Chunk;

namespace gc {

// Plays clips through the desktop's sound device, decoding each from the content folder
// (contentDir / clip name) on its first play. Never fails: without a sound device it plays
// nothing and says so once in the debug log; a clip that can't be loaded is logged once and
// skipped.
class SdlAudioOutput : public AudioOutput {
  public:
    explicit SdlAudioOutput(std::filesystem::path contentDir);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool silent() const { return !open_; }

    int play(const AudioClip& clip, float volume, bool loop) override;
    void setVolume(int voice, float volume) override;
    void stop(int voice) override;
    // Whether the voice is still sounding; false for an ended or unknown voice.
    bool sounding(int voice) const;

  private:
    Mix_Chunk* chunk(const std::string& name);
    int channelOf(int voice) const;

    std::filesystem::path contentDir_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: failed, already logged
    std::vector<int> channelVoice_;                       // voice last started on each channel
    int nextVoice_ = 0;
};

}  // namespace gc
