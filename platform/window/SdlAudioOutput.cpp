/*
 * Plays named clips on SDL_mixer channels and hands out voice numbers, so a caller never deals
 * with channels that are used again. play finds or loads the clip's chunk, starts it on a free
 * channel and writes the new voice into channelVoice_; setVolume, stop and sounding go back from
 * voice to channel through channelOf. These four take sdlLock, while chunk and channelOf rely on
 * their caller holding it. If the device fails to open, open_ stays false and play returns -1.
 */
#include "platform/window/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/device/DebugLog.h"
#include "platform/window/SdlLock.h"

namespace gc {

namespace {
constexpr int kChannels = 32;
// 512 frames, about 12 ms: a punch is heard with the hit, and closing the device waits for
// fewer buffers to drain.
constexpr int kBufferFrames = 512;

// A volume of 0.5 gives 64 of the mixer's 128; values outside 0 to 1 are clamped, so 1.5 plays at
// 128.
int mixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioOutput::SdlAudioOutput(std::filesystem::path contentDir)
    : contentDir_(std::move(contentDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        DebugLog::write(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, kBufferFrames) != 0) {
        DebugLog::write(std::string("no sound device, playing silently: ") + Mix_GetError());
        // Undoes the subsystem start above, since the destructor skips its cleanup when open_ is
        // false.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    // Sized by what the mixer really allocated. -1 matches no voice, as voices count up from 0.
    channelVoice_.assign(Mix_AllocateChannels(kChannels), -1);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (AudioOutput::current() == this)
        AudioOutput::install(nullptr);
    if (!open_)
        return;
    // Order matters: playing stops before the chunks it reads are freed, and the chunks go before
    // the mixer closes.
    Mix_HaltChannel(-1);
    for (auto& [name, c] : chunks_)
        if (c)
            Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::chunk(const std::string& name) {
    const auto found = chunks_.find(name);
    if (found != chunks_.end())
        return found->second;
    const std::string file = (contentDir_ / name).string();
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c)
        DebugLog::write("sound " + name + " skipped: " + Mix_GetError());
    // A failed load is stored as nullptr too, so the file is tried and logged only once.
    chunks_.emplace(name, c);
    return c;
}

int SdlAudioOutput::play(const AudioClip& clip, float volume, bool loop) {
    const std::lock_guard lock(sdlLock());
    if (!open_ || clip.empty())
        return -1;
    Mix_Chunk* c = chunk(clip.name());
    if (!c)
        return -1;
    // Channel -1 asks for the first free one; a loop count of -1 repeats until stopped, 0 plays
    // once.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    // Every channel busy: this sound is dropped, as a phone's mixer would.
    if (channel < 0 || channel >= static_cast<int>(channelVoice_.size()))
        return -1;
    Mix_Volume(channel, mixerVolume(volume));
    channelVoice_[channel] = nextVoice_;
    return nextVoice_++;
}

int SdlAudioOutput::channelOf(int voice) const {
    if (!open_ || voice < 0)
        return -1;
    const auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    if (it == channelVoice_.end())
        return -1;
    const int channel = static_cast<int>(it - channelVoice_.begin());
    // A channel keeps its last voice after the sound ended; it is not that voice's any more.
    return Mix_Playing(channel) ? channel : -1;
}

void SdlAudioOutput::setVolume(int voice, float volume) {
    const std::lock_guard lock(sdlLock());
    const int channel = channelOf(voice);
    if (channel >= 0)
        Mix_Volume(channel, mixerVolume(volume));
}

void SdlAudioOutput::stop(int voice) {
    const std::lock_guard lock(sdlLock());
    const int channel = channelOf(voice);
    if (channel < 0)
        return;
    Mix_HaltChannel(channel);
    channelVoice_[channel] = -1;
}

bool SdlAudioOutput::sounding(int voice) const {
    const std::lock_guard lock(sdlLock());
    return channelOf(voice) >= 0;
}

}  // namespace gc
