// Synthesises the game's sounds and writes them as WAV files into the content's sounds folder,
// so that the clips stay small and reproducible from this source.
//
//   sound-clips SOUNDS_DIR

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <vector>

#include "tools/WriteFile.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<double>;

double noteHz(int semitonesFromA4) {
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// Adds one note: a sine with a little of its octave, a 5 ms attack against clicks and an
// exponential fall, so that notes end near silence and a loop joins without a pop.
void addNote(Samples& out, double startSeconds, double seconds, double hz, double loudness) {
    const int first = static_cast<int>(startSeconds * kRate);
    const int count = static_cast<int>(seconds * kRate);
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double attack = std::min(1.0, t / 0.005);
        const double fall = std::exp(-4.0 * t / seconds) * (1.0 - static_cast<double>(i) / count);
        const double wave = std::sin(2 * kPi * hz * t) + 0.3 * std::sin(4 * kPi * hz * t);
        out[first + i] += loudness * attack * fall * wave;
    }
}

Samples silence(double seconds) {
    return Samples(static_cast<std::size_t>(std::lround(seconds * kRate)), 0.0);
}

// Four bars of a minor walk over a bass, 4 s, made to loop.
Samples background() {
    Samples s = silence(4.0);
    const int bass[] = {-24, -24, -29, -27};  // A, A, E, F#
    const int arpeggio[] = {0, 3, 7, 12, 7, 3, 0, 3};
    for (int bar = 0; bar < 4; ++bar) {
        addNote(s, bar * 1.0, 0.95, noteHz(bass[bar]), 0.30);
        for (int step = 0; step < 8; ++step)
            addNote(s, bar * 1.0 + step * 0.125, 0.12, noteHz(bass[bar] + 24 + arpeggio[step]),
                    0.12);
    }
    return s;
}

// A short tick for a button: 50 ms.
Samples click() {
    Samples s = silence(0.05);
    addNote(s, 0.0, 0.05, 1320.0, 0.5);
    return s;
}

// A rising major arpeggio, the last note held.
Samples levelComplete() {
    Samples s = silence(0.95);
    const int notes[] = {3, 7, 10, 15};  // C, E, G, C
    for (int i = 0; i < 4; ++i)
        addNote(s, i * 0.12, i == 3 ? 0.59 : 0.2, noteHz(notes[i]), 0.35);
    return s;
}

// Three falling tones, the last low and long.
Samples levelFailed() {
    Samples s = silence(1.35);
    const int notes[] = {-2, -6, -11};
    for (int i = 0; i < 3; ++i)
        addNote(s, i * 0.3, i == 2 ? 0.75 : 0.35, noteHz(notes[i]), 0.4);
    return s;
}

// A rope thrown at nothing: a quick whip of falling pitch over a breath of noise, 180 ms.
Samples ropeMiss() {
    Samples s = silence(0.18);
    unsigned noise = 12345;
    double phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double left = 1.0 - t / 0.18;
        phase += 2 * kPi * (900.0 - 3200.0 * t) / kRate;
        noise = noise * 1103515245u + 12345u;
        const double hiss = static_cast<double>((noise >> 16) & 0x7fff) / 16384.0 - 1.0;
        const double attack = std::min(1.0, t / 0.004);
        s[i] = attack * left * left * (0.35 * std::sin(phase) + 0.12 * hiss);
    }
    return s;
}

void put16(std::vector<std::uint8_t>& bytes, unsigned value) {
    bytes.push_back(static_cast<std::uint8_t>(value & 0xff));
    bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xff));
}

void put32(std::vector<std::uint8_t>& bytes, unsigned value) {
    put16(bytes, value & 0xffff);
    put16(bytes, value >> 16);
}

// 16-bit mono PCM, the plainest WAV every mixer reads.
std::vector<std::uint8_t> wav(const Samples& samples) {
    const unsigned dataBytes = static_cast<unsigned>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(bytes, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, kRate);
    put32(bytes, kRate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    tag("data");
    put32(bytes, dataBytes);
    for (double v : samples)
        put16(bytes, static_cast<unsigned>(static_cast<std::int16_t>(
                         std::lround(std::clamp(v, -1.0, 1.0) * 32767.0))) &
                         0xffff);
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: sound-clips SOUNDS_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    struct Clip {
        const char* name;
        Samples samples;
    };
    const Clip clips[] = {{"background.wav", background()},
                          {"click.wav", click()},
                          {"level_complete.wav", levelComplete()},
                          {"level_failed.wav", levelFailed()},
                          {"rope_miss.wav", ropeMiss()}};
    for (const Clip& clip : clips)
        if (!writeFile("sound-clips", folder / clip.name, wav(clip.samples)))
            return 1;
    return 0;
}
