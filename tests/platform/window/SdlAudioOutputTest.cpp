/*
 * Checks the SDL sound output against a real tone file, with SDL's dummy driver or with a driver
 * name that does not exist. The fixture writes the tone into a temporary content folder and
 * empties the log, then each test picks a driver and only afterwards builds the output. Results
 * are read from the voice ids that play returns, where -1 means no voice, and from the lines left
 * in the log.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "platform/device/DebugLog.h"
#include "platform/window/SdlAudioOutput.h"
#include "tests/platform/TempFolder.h"

namespace gc::test {
namespace {

// A second of a 440 Hz tone, 16-bit mono PCM.
void writeTone(const std::filesystem::path& file) {
    constexpr std::uint32_t rate = 22050, samples = rate;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows its own field: 4 bytes of WAVE, 24 of format chunk and 8
    // of data heading make 36, plus 2 bytes a sample, here 36 + 44100 = 44136.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(
            static_cast<std::int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Without a sink the expected failures aren't printed, while lines() still keeps them to
        // be counted; the clear makes each count start from 0.
        DebugLog::setSink(nullptr);
        DebugLog::clear();
        std::filesystem::create_directories(content / "sounds");
        writeTone(content / "sounds/tone.wav");
    }
    void TearDown() override { DebugLog::setSink(&std::cerr); }

    // The variable must be set before an SdlAudioOutput is built, as the choice of driver is read
    // when SDL's audio starts. The final 1 replaces the value an earlier test left behind.
    static void useDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
    static std::size_t logLinesWith(const std::string& text) {
        std::size_t n = 0;
        for (const std::string& l : DebugLog::lines())
            n += l.find(text) != std::string::npos;
        return n;
    }

    TempFolder content;
    const AudioClip tone{"sounds/tone.wav"};
};

TEST_F(AudioTest, WithoutASoundDeviceItPlaysSilentlyAndSaysSoOnce) {
    useDriver("no-such-driver");
    SdlAudioOutput audio(content.path());
    EXPECT_TRUE(audio.silent());
    // One line in all and one that matches, so the notice is the only thing logged.
    EXPECT_EQ(DebugLog::lines().size(), 1u);
    EXPECT_EQ(logLinesWith("no sound device"), 1u);

    EXPECT_EQ(audio.play(tone, 1, false), -1);
    EXPECT_EQ(audio.play(tone, 1, true), -1);
    audio.setVolume(0, 0.5f);
    audio.stop(0);
    audio.stop(-1);
    EXPECT_FALSE(audio.sounding(0));
    // Still one line: playing, setting a volume and stopping while silent add nothing to the log.
    EXPECT_EQ(DebugLog::lines().size(), 1u);
}

TEST_F(AudioTest, AMissingSoundIsLoggedOnceAndSkipped) {
    useDriver("dummy");
    SdlAudioOutput audio(content.path());
    ASSERT_FALSE(audio.silent()) << (DebugLog::lines().empty() ? "" : DebugLog::lines()[0]);
    const AudioClip missing("sounds/missing.wav");
    EXPECT_EQ(audio.play(missing, 1, false), -1);
    EXPECT_EQ(audio.play(missing, 1, true), -1);
    // Two plays of the same missing file, one log line between them.
    EXPECT_EQ(logLinesWith("sounds/missing.wav"), 1u);
    EXPECT_EQ(audio.play(AudioClip(), 1, false), -1);
    // The failure doesn't spoil the sounds that are there.
    EXPECT_GE(audio.play(tone, 1, true), 0);
}

TEST_F(AudioTest, VoicesAreDistinctAndStoppingAnEndedVoiceLeavesLaterOnesAlone) {
    useDriver("dummy");
    SdlAudioOutput audio(content.path());
    ASSERT_FALSE(audio.silent());
    const int first = audio.play(tone, 0.5f, true);
    const int second = audio.play(tone, 1, true);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(audio.sounding(first));

    audio.stop(first);
    EXPECT_FALSE(audio.sounding(first));
    EXPECT_TRUE(audio.sounding(second));
    // The freed channel goes to a new voice; the old id must not reach it.
    const int third = audio.play(tone, 1, true);
    ASSERT_GE(third, 0);
    audio.stop(first);
    audio.setVolume(first, 0);
    EXPECT_TRUE(audio.sounding(third));
    EXPECT_TRUE(audio.sounding(second));
}

TEST_F(AudioTest, AnOutputUninstallsItselfWhenItGoes) {
    useDriver("dummy");
    {
        SdlAudioOutput audio(content.path());
        AudioOutput::install(&audio);
        EXPECT_EQ(AudioOutput::current(), &audio);
    }
    // The inner scope has ended the output by now; a pointer still installed would dangle.
    EXPECT_EQ(AudioOutput::current(), nullptr);
}

}  // namespace
}  // namespace gc::test
