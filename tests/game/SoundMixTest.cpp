#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "MenuSceneFixture.h"
#include "platform/vehicles/EngineSound.h"

namespace gc::test {
namespace {

// The loudest sample of a shipped clip, as a share of full scale.
double peakOf(const AudioClip& clip) {
    const std::string file = (std::filesystem::path(GC_CONTENT_DIR) / clip.name()).string();
    SDL_AudioSpec spec;
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.c_str(), &spec, &buffer, &bytes)) {
        ADD_FAILURE() << clip.name() << ": " << SDL_GetError();
        return 1;
    }
    EXPECT_EQ(spec.format, AUDIO_S16LSB) << clip.name();
    EXPECT_EQ(spec.channels, 1) << clip.name();
    int most = 0;
    for (Uint32 i = 0; i + 1 < bytes; i += 2)
        most = std::max(most, std::abs(static_cast<std::int16_t>(buffer[i] | buffer[i + 1] << 8)));
    SDL_FreeWAV(buffer);
    return most / 32768.0;
}

// The mixer adds up every voice. The worst the sum can reach is every source sounding at once,
// at its volume, with the clips' loudest samples lined up; a source plays one clip at a time.
// Only one vehicle is driven, and its engine's two loops share one loop's full volume.
class SoundMix : public MenuSceneFixture {
  protected:
    double worstSum() {
        double sum = 0, loudestEngine = 0;
        std::set<const AudioSource*> engineLoops;
        engine.forEachObject([&](SceneObject& o) {
            if (auto* e = o.getComponent<EngineSound>()) {
                double loudest = 0;
                for (const AudioSource* loop : {e->idle.get(), e->revving.get()}) {
                    EXPECT_NE(loop, nullptr) << o.name();
                    if (loop) {
                        engineLoops.insert(loop);
                        loudest = std::max(loudest, peakOf(loop->clip));
                    }
                }
                loudestEngine = std::max(loudestEngine, loudest);
            }
            return true;
        });
        engine.forEachObject([&](SceneObject& o) {
            for (const auto& c : o.components())
                if (auto* s = dynamic_cast<const AudioSource*>(c.get());
                    s && !s->clip.empty() && !engineLoops.contains(s))
                    sum += s->volume * peakOf(s->clip);
            return true;
        });
        return sum + loudestEngine;
    }
};

TEST_F(SoundMix, EverythingThatCanSoundAtOnceInPlayStaysBelowFullScale) {
    openLevel(2);
    // The level ends once: its completion or its failure, one-shots over the UI's own source.
    const double result = ui().adsrc->volume *
                          std::max(peakOf(ui().LevelCompleteSound), peakOf(ui().LevelFailedSound));
    const double sum = worstSum() + result;
    EXPECT_LT(sum, 1.0);
    // A mix squeezed into a corner of the range would be too quiet to hear over a phone's speaker.
    EXPECT_GT(sum, 0.5);
}

TEST_F(SoundMix, TheMenuMusicAndItsClickStayBelowFullScale) {
    openMenu();
    const double sum = worstSum();
    EXPECT_LT(sum, 1.0);
    EXPECT_GT(sum, 0.3);
}

}  // namespace
}  // namespace gc::test
