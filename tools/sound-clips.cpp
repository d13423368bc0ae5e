// Synthesises the game's music and sounds and writes them as WAV files into the content's sounds
// folder, so that the clips stay small and reproducible from this source.
//
//   sound-clips SOUNDS_DIR
//
// The mix is set here, not in the scenes: every clip is scaled to its own peak, and the peaks of
// everything that can sound at once in play add up to less than full scale, so the mixer's sum
// never clips. The menu's music is louder, as only a button's tick plays over it.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <vector>

#include "tools/WriteFile.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Music and the result tunes are low and middle notes; effects keep their crack at the higher
// rate.
constexpr int kMusicRate = 11025;
constexpr int kEffectRate = 22050;

double midiHz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// A mono clip. A looped one wraps what runs past its end onto its start, so that the tails of
// the last notes ring on into the first bar and the loop joins without a seam.
class Track {
  public:
    Track(int rate, double seconds, bool loops)
        : rate_(rate),
          loops_(loops),
          samples_(static_cast<std::size_t>(std::lround(seconds * rate))) {}

    int rate() const { return rate_; }
    std::size_t size() const { return samples_.size(); }
    const std::vector<double>& samples() const { return samples_; }

    void add(long index, double value) {
        const long n = static_cast<long>(samples_.size());
        if (loops_)
            index = ((index % n) + n) % n;
        else if (index < 0 || index >= n)
            return;
        samples_[static_cast<std::size_t>(index)] += value;
    }
    long at(double seconds) const { return std::lround(seconds * rate_); }

    // Scales the clip so that its loudest sample is `peak` of full scale.
    void peakAt(double peak) {
        double most = 0;
        for (double v : samples_)
            most = std::max(most, std::abs(v));
        if (most > 0)
            for (double& v : samples_)
                v *= peak / most;
    }

  private:
    int rate_;
    bool loops_;
    std::vector<double> samples_;
};

// The same noise on every run.
class Noise {
  public:
    explicit Noise(unsigned seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1103515245u + 12345u;
        return static_cast<double>((state_ >> 16) & 0x7fff) / 16384.0 - 1.0;
    }

  private:
    unsigned state_;
};

// How a note's loudness moves: a short rise against clicks, then an exponential fall toward
// its end, where it reaches silence.
double envelope(double t, double seconds, double attack, double fallRate) {
    if (t >= seconds)
        return 0;
    const double rise = std::min(1.0, t / attack);
    const double release = std::min(1.0, (seconds - t) / 0.01);
    return rise * release * std::exp(-fallRate * t / seconds);
}

enum class Voice { Bell, Lead, Bass, Pad };

// The partials of each voice, kept under the music rate's Nyquist limit for the notes it plays.
double voiceWave(Voice voice, double phase) {
    switch (voice) {
        case Voice::Bell:
            return std::sin(phase) + 0.3 * std::sin(2 * phase) + 0.08 * std::sin(3 * phase);
        case Voice::Lead:  // the odd partials of a square, softened
            return std::sin(phase) + 0.3 * std::sin(3 * phase) + 0.12 * std::sin(5 * phase);
        case Voice::Bass:
            return std::sin(phase) + 0.45 * std::sin(2 * phase) + 0.2 * std::sin(3 * phase);
        case Voice::Pad:  // two slightly apart sines beat slowly
            return std::sin(phase) + std::sin(phase * 1.004);
    }
    return 0;
}

void addNote(Track& track, double start, double seconds, int note, double loudness, Voice voice) {
    const double hz = midiHz(note);
    const double attack = voice == Voice::Pad ? 0.35 : 0.005;
    const double fall = voice == Voice::Pad ? 0.6 : voice == Voice::Lead ? 1.5 : 3.5;
    const long first = track.at(start);
    const long count = track.at(seconds);
    for (long i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / track.rate();
        track.add(first + i, loudness * envelope(t, seconds, attack, fall) *
                                 voiceWave(voice, 2 * kPi * hz * t));
    }
}

// A drum hit's body: a sine falling in pitch from `fromHz` to `toHz`.
void addThump(Track& track, double start, double seconds, double fromHz, double toHz,
              double loudness) {
    double phase = 0;
    const long first = track.at(start);
    for (long i = 0, n = track.at(seconds); i < n; ++i) {
        const double t = static_cast<double>(i) / track.rate();
        phase += 2 * kPi * (toHz + (fromHz - toHz) * std::exp(-t / (seconds * 0.2))) / track.rate();
        track.add(first + i, loudness * envelope(t, seconds, 0.002, 5.0) * std::sin(phase));
    }
}

// A burst of noise; `bright` takes the low part out, as for a hat or a crack.
void addHiss(Track& track, double start, double seconds, double loudness, bool bright,
             Noise& noise) {
    double previous = 0;
    const long first = track.at(start);
    for (long i = 0, n = track.at(seconds); i < n; ++i) {
        const double t = static_cast<double>(i) / track.rate();
        const double white = noise.next();
        const double hiss = bright ? white - previous : white;
        previous = white;
        track.add(first + i, loudness * envelope(t, seconds, 0.001, 6.0) * hiss);
    }
}

void kick(Track& track, double start, double loudness) {
    addThump(track, start, 0.28, 130, 45, loudness);
}
void snare(Track& track, double start, double loudness, Noise& noise) {
    addThump(track, start, 0.12, 240, 180, loudness * 0.5);
    addHiss(track, start, 0.16, loudness * 0.7, false, noise);
}
void hat(Track& track, double start, double loudness, Noise& noise) {
    addHiss(track, start, 0.04, loudness, true, noise);
}

// One note of a tune on a grid of steps; a rest is a note of 0.
struct Step {
    int note;
    int steps;
};

void addLine(Track& track, double stepSeconds, const std::vector<Step>& line, double loudness,
             Voice voice, double held) {
    int at = 0;
    for (const Step& s : line) {
        if (s.note)
            addNote(track, at * stepSeconds, s.steps * stepSeconds * held, s.note, loudness, voice);
        at += s.steps;
    }
}

// The menu: an unhurried four bars in A minor (Am F C G) at 100 beats a minute, a soft pad and
// bell tune over a bass, a kick on one and three and a quiet hat, made to loop.
Track menuTheme() {
    const double beat = 60.0 / 100.0;
    Track t(kMusicRate, 16 * beat, true);
    Noise noise(7);
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    const int roots[4] = {45, 41, 48, 43};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        for (int note : chords[bar])
            addNote(t, at, 4 * beat, note, 0.10, Voice::Pad);
        addNote(t, at, 2 * beat, roots[bar], 0.35, Voice::Bass);
        addNote(t, at + 2 * beat, 2 * beat, roots[bar], 0.28, Voice::Bass);
        kick(t, at, 0.35);
        kick(t, at + 2 * beat, 0.25);
        for (int eighth = 1; eighth < 8; eighth += 2)
            hat(t, at + eighth * beat / 2, 0.05, noise);
    }
    addLine(t, beat / 2,
            {{76, 2},
             {72, 2},
             {69, 2},
             {71, 1},
             {72, 1},  // Am
             {69, 3},
             {72, 1},
             {77, 2},
             {76, 2},  // F
             {67, 2},
             {76, 2},
             {74, 2},
             {72, 2},  // C
             {71, 2},
             {74, 2},
             {67, 3},
             {0, 1}},  // G, back to the top
            0.22, Voice::Bell, 1.6);
    t.peakAt(0.30);
    return t;
}

// Play: four driving bars in A minor (Am F G E) at 140 beats a minute, a pumping eighth-note
// bass, kick and snare on every beat with eighth hats, and a square-ish riff, made to loop.
Track playTheme() {
    const double beat = 60.0 / 140.0;
    Track t(kMusicRate, 16 * beat, true);
    Noise noise(11);
    const int roots[4] = {45, 41, 43, 40};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = roots[bar] + (eighth % 4 == 2 ? 12 : 0);
            addNote(t, at + eighth * beat / 2, beat / 2 * 0.9, note, 0.32, Voice::Bass);
            hat(t, at + eighth * beat / 2, eighth % 2 ? 0.03 : 0.05, noise);
        }
        for (int b = 0; b < 4; ++b) {
            kick(t, at + b * beat, 0.3);
            if (b % 2)
                snare(t, at + b * beat, 0.18, noise);
        }
    }
    kick(t, 15.5 * beat, 0.22);  // a push into the top of the loop
    addLine(t, beat / 2, {{69, 2}, {72, 1}, {69, 1}, {76, 2}, {74, 1}, {72, 1},  // Am
                          {72, 2}, {69, 1}, {72, 1}, {77, 2}, {76, 1}, {72, 1},  // F
                          {71, 2}, {67, 1}, {71, 1}, {74, 2}, {72, 1}, {71, 1},  // G
                          {68, 2}, {71, 1}, {76, 1}, {80, 2}, {71, 2}},          // E, leading home
            0.2, Voice::Lead, 0.85);
    t.peakAt(0.20);
    return t;
}

// A fist through the air: noise that swells and fades, its colour rising with the swing.
Track punch() {
    Track t(kEffectRate, 0.16, false);
    Noise noise(3);
    double low = 0;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const double u = static_cast<double>(i) / static_cast<double>(t.size());
        const double pull = 0.04 + 0.25 * u;  // a one-pole low-pass opening up
        low += pull * (noise.next() - low);
        t.add(i, std::sin(kPi * u) * std::sin(kPi * u) * low);
    }
    t.peakAt(0.08);
    return t;
}

// A blow landing on an enemy: a short crack over a punchy thump.
Track hit() {
    Track t(kEffectRate, 0.18, false);
    Noise noise(5);
    addThump(t, 0, 0.18, 180, 60, 1.0);
    addHiss(t, 0, 0.05, 0.6, true, noise);
    t.peakAt(0.09);
    return t;
}

// The hero taking a blow: a duller, lower thud with a falling grunt of a tone.
Track hurt() {
    Track t(kEffectRate, 0.3, false);
    Noise noise(9);
    addThump(t, 0, 0.22, 110, 40, 1.0);
    addHiss(t, 0, 0.08, 0.25, false, noise);
    double phase = 0;
    for (long i = 0, n = t.at(0.26); i < n; ++i) {
        const double s = static_cast<double>(i) / kEffectRate;
        phase += 2 * kPi * (230.0 - 300.0 * s) / kEffectRate;
        t.add(i + t.at(0.02), 0.35 * envelope(s, 0.26, 0.02, 2.0) * voiceWave(Voice::Lead, phase));
    }
    t.peakAt(0.09);
    return t;
}

// The rope flung out: a zip rising in pitch, then the snap of it taking hold.
Track ropeShot() {
    Track t(kEffectRate, 0.24, false);
    Noise noise(13);
    double phase = 0;
    for (long i = 0, n = t.at(0.18); i < n; ++i) {
        const double s = static_cast<double>(i) / kEffectRate;
        phase += 2 * kPi * (500.0 + 9000.0 * s) / kEffectRate;
        t.add(i, envelope(s, 0.18, 0.004, 1.0) * (0.5 * std::sin(phase) + 0.25 * noise.next()));
    }
    addThump(t, 0.17, 0.07, 900, 500, 0.8);
    t.peakAt(0.08);
    return t;
}

// A rope thrown at nothing: a quick whip of falling pitch over a breath of noise.
Track ropeMiss() {
    Track t(kEffectRate, 0.18, false);
    Noise noise(12345);
    double phase = 0;
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const double s = static_cast<double>(i) / kEffectRate;
        const double left = 1.0 - s / 0.18;
        phase += 2 * kPi * (900.0 - 3200.0 * s) / kEffectRate;
        const double attack = std::min(1.0, s / 0.004);
        t.add(i, attack * left * left * (0.35 * std::sin(phase) + 0.12 * noise.next()));
    }
    t.peakAt(0.08);
    return t;
}

// A checkpoint taken: two bright rising chimes.
Track checkpoint() {
    Track t(kEffectRate, 0.45, false);
    addNote(t, 0, 0.2, 88, 0.5, Voice::Bell);      // E6
    addNote(t, 0.09, 0.36, 95, 0.5, Voice::Bell);  // B6
    t.peakAt(0.08);
    return t;
}

// An engine, as a loop of whole cycles of its firing: `hz` must go a whole number of times into
// the loop's half second, so that it joins without a seam. The firing pulses are rough, and a
// slow waver keeps it from sounding like an organ.
Track engine(double hz, double wobbleHz) {
    Track t(kEffectRate, 0.5, true);
    for (long i = 0; i < static_cast<long>(t.size()); ++i) {
        const double s = static_cast<double>(i) / kEffectRate;
        double v = 0;
        for (int k = 1; k <= 10; ++k)
            v += std::sin(2 * kPi * k * hz * s + k * k * 0.7) / k;
        t.add(i, v * (1.0 + 0.25 * std::sin(2 * kPi * wobbleHz * s)));
    }
    t.peakAt(0.10);
    return t;
}

// A short tick for a button.
Track click() {
    Track t(kEffectRate, 0.05, false);
    addNote(t, 0, 0.05, 88, 1.0, Voice::Bell);
    t.peakAt(0.05);
    return t;
}

// A rising major arpeggio, the last note held.
Track levelComplete() {
    Track t(kMusicRate, 0.95, false);
    const int notes[] = {72, 76, 79, 84};  // C E G C
    for (int i = 0; i < 4; ++i)
        addNote(t, i * 0.12, i == 3 ? 0.59 : 0.2, notes[i], 0.35, Voice::Bell);
    t.peakAt(0.12);
    return t;
}

// Three falling tones, the last low and long.
Track levelFailed() {
    Track t(kMusicRate, 1.35, false);
    const int notes[] = {67, 63, 58};
    for (int i = 0; i < 3; ++i)
        addNote(t, i * 0.3, i == 2 ? 0.75 : 0.35, notes[i], 0.4, Voice::Bell);
    t.peakAt(0.12);
    return t;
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
std::vector<std::uint8_t> wav(const Track& track) {
    const unsigned dataBytes = static_cast<unsigned>(track.size() * 2);
    const unsigned rate = static_cast<unsigned>(track.rate());
    std::vector<std::uint8_t> bytes;
    auto tag = [&](const char* t) { bytes.insert(bytes.end(), t, t + 4); };
    tag("RIFF");
    put32(bytes, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, 1);  // mono
    put32(bytes, rate);
    put32(bytes, rate * 2);
    put16(bytes, 2);
    put16(bytes, 16);
    tag("data");
    put32(bytes, dataBytes);
    for (double v : track.samples())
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
        Track track;
    };
    const Clip clips[] = {{"menu_theme.wav", menuTheme()},
                          {"play_theme.wav", playTheme()},
                          {"punch.wav", punch()},
                          {"hit.wav", hit()},
                          {"hurt.wav", hurt()},
                          {"rope_shot.wav", ropeShot()},
                          {"rope_miss.wav", ropeMiss()},
                          {"checkpoint.wav", checkpoint()},
                          {"engine_idle.wav", engine(32, 6)},
                          {"engine_rev.wav", engine(78, 14)},
                          {"click.wav", click()},
                          {"level_complete.wav", levelComplete()},
                          {"level_failed.wav", levelFailed()}};
    for (const Clip& clip : clips)
        if (!writeFile("sound-clips", folder / clip.name, wav(clip.track)))
            return 1;
    return 0;
}
