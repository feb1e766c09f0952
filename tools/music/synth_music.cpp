// Synthesises the built-in track "Orbit Run" and encodes it to Ogg Vorbis.
// Everything is made here from oscillators and seeded noise; run
// tools/music/make-music.sh to rebuild assets/music/. Deterministic: the same
// source makes the same samples.
//
//   synth_music <out.ogg> <out.json>
#include "../audio/OggVorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kBpm = 128.0;
constexpr double kBeat = 60.0 / kBpm;
constexpr double kFirstBeat = 0.5;  // a short silence before the first downbeat
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 34;
constexpr double kTail = 2.0;
constexpr double kPi = 3.14159265358979323846;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t n) : left(n), right(n) {}
    void Add(std::size_t i, double l, double r) {
        if (i >= left.size()) return;
        left[i] += static_cast<float>(l);
        right[i] += static_cast<float>(r);
    }
};

std::uint32_t g_seed = 0x5eed1234u;
double Noise() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return static_cast<double>(g_seed >> 8) / static_cast<double>(1u << 23) - 1.0;
}

double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
std::size_t At(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }
double BeatTime(double beat) { return kFirstBeat + beat * kBeat; }

void Kick(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double phase = 0;
    for (int i = 0; i < kRate * 0.4; ++i) {
        const double s = double(i) / kRate;
        const double freq = 48 + 110 * std::exp(-s * 28);
        phase += 2 * kPi * freq / kRate;
        const double env = std::exp(-s * 9);
        const double click = i < 96 ? (1 - i / 96.0) * 0.4 : 0;
        const double v = gain * (std::sin(phase) * env + click * Noise());
        out.Add(start + i, v, v);
    }
}

void Snare(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double lp = 0;
    for (int i = 0; i < kRate * 0.25; ++i) {
        const double s = double(i) / kRate;
        const double n = Noise();
        lp += 0.35 * (n - lp);
        const double noise = (n - lp) * std::exp(-s * 18);
        const double body = std::sin(2 * kPi * 185 * s) * std::exp(-s * 30);
        const double v = gain * (0.7 * noise + 0.5 * body);
        out.Add(start + i, v * 0.95, v);
    }
}

void Hat(Stereo& out, double t, double gain, bool open) {
    const std::size_t start = At(t);
    double prev = 0;
    const double decay = open ? 9 : 45;
    for (int i = 0; i < kRate * (open ? 0.3 : 0.08); ++i) {
        const double s = double(i) / kRate;
        const double n = Noise();
        const double hp = n - prev;  // a first difference keeps only the hiss
        prev = n;
        const double v = gain * hp * std::exp(-s * decay);
        out.Add(start + i, v * 0.8, v);
    }
}

void Crash(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double prev = 0;
    for (int i = 0; i < kRate * 2.0; ++i) {
        const double s = double(i) / kRate;
        const double n = Noise();
        const double hp = n - prev;
        prev = n;
        const double v = gain * hp * std::exp(-s * 2.2);
        out.Add(start + i, v, v * 0.9);
    }
}

// A plucked saw through a one-pole low-pass whose cutoff closes after the attack.
void Bass(Stereo& out, double t, double length, int note, double gain) {
    const std::size_t start = At(t);
    const double freq = Midi(note);
    double phase = 0, lp = 0;
    const int n = static_cast<int>(length * kRate);
    for (int i = 0; i < n; ++i) {
        const double s = double(i) / kRate;
        phase = std::fmod(phase + freq / kRate, 1.0);
        const double saw = 2 * phase - 1;
        const double cutoff = 200 + 1800 * std::exp(-s * 14);
        lp += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (saw - lp);
        const double env = std::min(1.0, s * 400) * std::min(1.0, (length - s) * 200);
        const double v = gain * lp * env;
        out.Add(start + i, v, v);
    }
}

// Three detuned triangles per note, slow attack and release, spread wide.
void Pad(Stereo& out, double t, double length, const std::vector<int>& notes, double gain) {
    const std::size_t start = At(t);
    const int n = static_cast<int>((length + 0.3) * kRate);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double base = Midi(notes[k]);
        for (int d = -1; d <= 1; ++d) {
            const double freq = base * (1 + d * 0.003);
            const double pan = 0.5 + 0.35 * d;
            for (int i = 0; i < n; ++i) {
                const double s = double(i) / kRate;
                const double ph = std::fmod(freq * s + 0.31 * (k + 1) * (d + 2), 1.0);
                const double tri = 4 * std::abs(ph - 0.5) - 1;
                const double env = std::min(1.0, s / 0.25) * (s > length ? std::exp(-(s - length) * 12) : 1.0);
                const double v = gain * tri * env / 3;
                out.Add(start + i, v * (1 - pan) * 1.4, v * pan * 1.4);
            }
        }
    }
}

// A square-ish lead with vibrato and a soft decay.
void Lead(Stereo& out, double t, double length, int note, double gain, double pan) {
    const std::size_t start = At(t);
    const double freq = Midi(note);
    const int n = static_cast<int>((length + 0.15) * kRate);
    double phase = 0, lp = 0;
    for (int i = 0; i < n; ++i) {
        const double s = double(i) / kRate;
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * s) * std::min(1.0, s * 3);
        phase = std::fmod(phase + freq * vib / kRate, 1.0);
        const double sq = phase < 0.5 ? 1.0 : -1.0;
        lp += 0.18 * (sq - lp);
        const double env = std::min(1.0, s * 250) * std::exp(-s * 2.5) * (s > length ? std::exp(-(s - length) * 30) : 1.0);
        const double v = gain * lp * env;
        out.Add(start + i, v * (1 - pan), v * pan);
    }
}

// A feedback delay on the right of the left channel and back, for space.
void Echo(std::vector<float>& l, std::vector<float>& r, double seconds, double feedback) {
    const std::size_t d = At(seconds);
    for (std::size_t i = d; i < l.size(); ++i) {
        l[i] += static_cast<float>(feedback * r[i - d]);
        r[i] += static_cast<float>(feedback * l[i - d]);
    }
}

int Encode(const Stereo& mix, const char* path) {
    OggVorbisSettings settings;
    settings.rate = kRate;
    settings.bitrate = 80000;
    settings.serial = 0x56524e31;
    settings.tags = {{"TITLE", "Orbit Run"}, {"ARTIST", "Vurn"}};
    return WriteOggVorbis(path, settings, {mix.left.data(), mix.right.data()}, mix.left.size());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: synth_music <out.ogg> <out.json>\n");
        return 2;
    }
    const double length = BeatTime(kBars * kBeatsPerBar) + kTail;
    const std::size_t frames = At(length);
    Stereo drums(frames), music(frames);

    // A minor: Am F C G, one chord a bar; roots for the bass, voicings for the pad.
    const int roots[4] = {45, 41, 48, 43};
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    // An eight-note phrase per chord, from A minor pentatonic.
    const int phrases[4][8] = {{69, 72, 74, 72, 76, 74, 72, 69},
                               {69, 72, 77, 76, 74, 72, 74, 72},
                               {67, 72, 76, 79, 76, 74, 72, 74},
                               {67, 71, 74, 79, 78, 74, 71, 74}};

    // Sections by bar: 0-1 intro (kick), 2-9 drums and bass, 10-17 pad, 18-25
    // lead, 26-33 everything with open hats; a crash on each section's first beat.
    for (int bar = 0; bar < kBars; ++bar) {
        const int chord = bar % 4;
        const bool full = bar >= 2;
        if (bar == 2 || bar == 10 || bar == 18 || bar == 26) Crash(drums, BeatTime(bar * 4), 0.18);
        for (int beat = 0; beat < 4; ++beat) {
            const double b = bar * 4 + beat;
            Kick(drums, BeatTime(b), 0.9);
            if (full && (beat == 1 || beat == 3)) Snare(drums, BeatTime(b), 0.5);
            if (full) {
                Hat(drums, BeatTime(b + 0.5), bar >= 26 ? 0.22 : 0.16, bar >= 26 && beat % 2 == 1);
                Hat(drums, BeatTime(b), 0.1, false);
            }
            if (full) {
                Bass(music, BeatTime(b), kBeat * 0.45, roots[chord], 0.32);
                Bass(music, BeatTime(b + 0.5), kBeat * 0.4, roots[chord] + (beat == 3 ? 12 : 0), 0.26);
            }
        }
        if (bar >= 10) Pad(music, BeatTime(bar * 4), kBeat * 4, chords[chord], 0.07);
        if (bar >= 18) {
            for (int n = 0; n < 8; ++n) {
                const double pan = n % 2 ? 0.35 : 0.65;
                Lead(music, BeatTime(bar * 4 + n * 0.5), kBeat * 0.45, phrases[chord][n], 0.09, pan);
            }
        }
    }
    Kick(drums, BeatTime(kBars * 4), 0.9);
    Crash(drums, BeatTime(kBars * 4), 0.2);
    Echo(music.left, music.right, kBeat * 0.75, 0.28);

    Stereo mix(frames);
    float peak = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] = drums.left[i] + music.left[i];
        mix.right[i] = drums.right[i] + music.right[i];
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    }
    const float scale = 0.89f / peak;  // about -1 dB of headroom
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] *= scale;
        mix.right[i] *= scale;
    }
    if (int rc = Encode(mix, argv[1]); rc != 0) return rc;

    FILE* json = std::fopen(argv[2], "w");
    if (!json) {
        std::perror(argv[2]);
        return 1;
    }
    std::fprintf(json,
                 "{\n  \"title\": \"Orbit Run\",\n  \"file\": \"orbit_run.ogg\",\n  \"bpm\": %.1f,\n"
                 "  \"firstBeat\": %.3f,\n  \"beatsPerBar\": %d,\n  \"bars\": %d,\n  \"sampleRate\": %d,\n"
                 "  \"channels\": 2,\n  \"lengthSamples\": %zu\n}\n",
                 kBpm, kFirstBeat, kBeatsPerBar, kBars, kRate, frames);
    return std::fclose(json) == 0 ? 0 : 1;
}
