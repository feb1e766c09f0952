// Synthesises one of the built-in songs (songs.h) and encodes it to Ogg Vorbis
// with its timing beside it. Everything is made here from oscillators and
// seeded noise; run tools/music/make-music.sh to rebuild assets/music/.
// Deterministic: the same source makes the same samples.
//
//   synth_music <song file name> <out.ogg> <out.json>
//   synth_music --list
#include "../audio/OggVorbisWriter.h"
#include "songs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Renders one song into separate drum and music buffers, echoes the music, mixes and normalises
// both, then writes the audio and a JSON file of its timing. The arrangers turn bars and steps
// into clip seconds with BeatTime, and each voice adds its samples to a buffer from there. main
// must set the tempo, first beat and noise seed before anything is arranged. The noise voices draw
// from one shared generator, so adding, removing or reordering such calls changes the noise of
// those that follow.
constexpr int kRate = 48000;
constexpr int kBeatsPerBar = 4;
// Seconds kept after the last bar, just long enough for the two-second closing crash.
constexpr double kTail = 2.0;
// The song being made: seconds a beat and clip seconds of the first downbeat.
double g_beat = 60.0 / 128.0;
double g_firstBeat = 0.5;
constexpr double kPi = 3.14159265358979323846;

struct Stereo {
    std::vector<float> left, right;
    explicit Stereo(std::size_t n) : left(n), right(n) {}
    // Adds rather than overwrites, so voices can overlap. Samples past the end are dropped, which
    // lets a voice ring on without checking the clip's length.
    void Add(std::size_t i, double l, double r) {
        if (i >= left.size()) return;
        left[i] += static_cast<float>(l);
        right[i] += static_cast<float>(r);
    }
};

std::uint32_t g_seed = 0x5eed1234u;
// The unsigned multiply wraps at 32 bits by design. Dropping the low 8 bits, the least random ones
// in such a generator, leaves 24, which scale to -1 up to just under 1.
double Noise() {
    g_seed = g_seed * 1664525u + 1013904223u;
    return static_cast<double>(g_seed >> 8) / static_cast<double>(1u << 23) - 1.0;
}

// Note 69 is 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
// Rounds to the nearest sample: a beat at 128 bpm, 0.46875 s, is 22500 samples.
std::size_t At(double seconds) { return static_cast<std::size_t>(std::llround(seconds * kRate)); }
// Takes fractional beats. At 128 bpm with the first beat at 0.5 s, beat 4 falls at 2.375 s.
double BeatTime(double beat) { return g_firstBeat + beat * g_beat; }

void Kick(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double phase = 0;
    for (int i = 0; i < kRate * 0.4; ++i) {
        const double s = double(i) / kRate;
        const double freq = 48 + 110 * std::exp(-s * 28);
        // The pitch falls from 158 Hz towards 48 Hz, so the phase is summed sample by sample;
        // multiplying the current frequency by the time would bend the sweep.
        phase += 2 * kPi * freq / kRate;
        const double env = std::exp(-s * 9);
        const double click = i < 96 ? (1 - i / 96.0) * 0.4 : 0;
        // Noise is drawn even after the 96-sample click has faded to zero. Skipping those draws
        // would shift the noise of every later drum.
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
        // lp follows the slow part of the noise, and subtracting it leaves the bright part. The
        // 185 Hz body dies away faster than this rattle.
        const double noise = (n - lp) * std::exp(-s * 18);
        const double body = std::sin(2 * kPi * 185 * s) * std::exp(-s * 30);
        const double v = gain * (0.7 * noise + 0.5 * body);
        out.Add(start + i, v * 0.95, v);
    }
}

void Hat(Stereo& out, double t, double gain, bool open) {
    const std::size_t start = At(t);
    double prev = 0;
    // The decay suits the lengths below: an open hat is down to about 7% when cut at 0.3 s, a
    // closed one to about 3% at 0.08 s.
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
        // Falls to about 1% of its starting level by the end of the two seconds.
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
        // Wrapping the phase to 0..1 lets the next line map it straight to a saw between -1 and 1.
        phase = std::fmod(phase + freq / kRate, 1.0);
        const double saw = 2 * phase - 1;
        const double cutoff = 200 + 1800 * std::exp(-s * 14);
        // Turns the cutoff into a filter coefficient for this sample rate: about 0.23 at the
        // opening 2000 Hz, 0.026 near 200 Hz.
        lp += (1 - std::exp(-2 * kPi * cutoff / kRate)) * (saw - lp);
        // Fades in over 2.5 ms and out over the last 5 ms, so the note neither starts nor stops
        // with a click.
        const double env = std::min(1.0, s * 400) * std::min(1.0, (length - s) * 200);
        const double v = gain * lp * env;
        out.Add(start + i, v, v);
    }
}

// Three detuned triangles per note, slow attack and release, spread wide.
void Pad(Stereo& out, double t, double length, const std::vector<int>& notes, double gain) {
    const std::size_t start = At(t);
    // The extra 0.3 s holds the release, which has dropped to about 3% when the loop ends.
    const int n = static_cast<int>((length + 0.3) * kRate);
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const double base = Midi(notes[k]);
        for (int d = -1; d <= 1; ++d) {
            // The outer two are 0.3% flat and sharp, panned to 0.15 (left) and 0.85 (right), with
            // the true pitch in the centre.
            const double freq = base * (1 + d * 0.003);
            const double pan = 0.5 + 0.35 * d;
            for (int i = 0; i < n; ++i) {
                const double s = double(i) / kRate;
                // The pitch is constant, so the phase can come straight from the time. The offsets
                // stagger the starting phases, so the triangles don't all peak together at the
                // attack.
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
        // Swings the pitch by up to 0.4% at 5.5 Hz, growing to full depth over the first third of
        // a second.
        const double vib = 1 + 0.004 * std::sin(2 * kPi * 5.5 * s) * std::min(1.0, s * 3);
        phase = std::fmod(phase + freq * vib / kRate, 1.0);
        const double sq = phase < 0.5 ? 1.0 : -1.0;
        lp += 0.18 * (sq - lp);
        // The tone decays from its start, and a much faster release joins in once length has
        // passed.
        const double env = std::min(1.0, s * 250) * std::exp(-s * 2.5) * (s > length ? std::exp(-(s - length) * 30) : 1.0);
        const double v = gain * lp * env;
        out.Add(start + i, v * (1 - pan), v * pan);
    }
}

// A feedback delay on the right of the left channel and back, for space.
void Echo(std::vector<float>& l, std::vector<float>& r, double seconds, double feedback) {
    const std::size_t d = At(seconds);
    // Works forwards in place, so a delayed sample already holds earlier echoes and the repeats
    // continue. With feedback 0.28, a 1 on the left gives 0.28 on the right after d samples, then
    // 0.0784 on the left after 2d. Starting at d keeps the index from going below zero.
    for (std::size_t i = d; i < l.size(); ++i) {
        l[i] += static_cast<float>(feedback * r[i - d]);
        r[i] += static_cast<float>(feedback * l[i - d]);
    }
}

// A sine with a little second harmonic, rounded by a soft clip: a bass felt more than heard.
void SubBass(Stereo& out, double t, double length, int note, double gain) {
    const std::size_t start = At(t);
    const double freq = Midi(note);
    const int n = static_cast<int>((length + 0.03) * kRate);
    for (int i = 0; i < n; ++i) {
        const double s = double(i) / kRate;
        const double x = 2 * kPi * freq * s;
        const double env = std::min(1.0, s * 150) * (s > length ? std::exp(-(s - length) * 120) : 1.0);
        // tanh stays within -1..1, so the added harmonic can't push the level past gain.
        const double v = gain * std::tanh(1.6 * (std::sin(x) + 0.25 * std::sin(2 * x))) * env;
        out.Add(start + i, v, v);
    }
}

// Two-operator FM: a modulator an octave up whose depth dies away faster than the tone.
void Bell(Stereo& out, double t, double length, int note, double gain, double pan) {
    const std::size_t start = At(t);
    const double freq = Midi(note);
    const int n = static_cast<int>((length + 0.6) * kRate);
    for (int i = 0; i < n; ++i) {
        const double s = double(i) / kRate;
        // The modulation depth falls from 2.7 towards 0.3, which makes the strike bright and the
        // ring almost a plain sine.
        const double index = 2.4 * std::exp(-s * 7) + 0.3;
        const double mod = index * std::sin(2 * kPi * 2 * freq * s);
        const double env = std::min(1.0, s * 500) * std::exp(-s * 3.2) * (s > length ? std::exp(-(s - length) * 6) : 1.0);
        const double v = gain * std::sin(2 * kPi * freq * s + mod) * env;
        out.Add(start + i, v * (1 - pan) * 1.4, v * pan * 1.4);
    }
}

// Three quick noise bursts and a tail, band-limited by two one-pole filters.
void Clap(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double low = 0, high = 0;
    for (int i = 0; i < kRate * 0.22; ++i) {
        const double s = double(i) / kRate;
        const double n = Noise();
        low += 0.5 * (n - low);
        high += 0.08 * (low - high);
        const double band = low - high;
        // fmod restarts the decay every 10 ms, so bursts begin at 0, 10 and 20 ms and each sinks
        // to about 5% before the next. The tail takes over at full level at 30 ms.
        const double burst = s < 0.03 ? std::exp(-std::fmod(s, 0.01) * 300) : std::exp(-(s - 0.03) * 22);
        const double v = gain * band * burst * 1.6;
        out.Add(start + i, v, v * 0.9);
    }
}

void Shaker(Stereo& out, double t, double gain) {
    const std::size_t start = At(t);
    double prev = 0;
    for (int i = 0; i < kRate * 0.06; ++i) {
        const double s = double(i) / kRate;
        const double n = Noise();
        const double hp = n - prev;
        prev = n;
        // A 2.5 ms fade-in softens the start, which sets it apart from the hats.
        const double v = gain * hp * std::min(1.0, s * 400) * std::exp(-s * 70);
        out.Add(start + i, v * 0.7, v);
    }
}

// A short sine tick with a sharp attack: easy to hear exactly when it starts.
void Click(Stereo& out, double t, double freq, double gain) {
    const std::size_t start = At(t);
    for (int i = 0; i < kRate * 0.06; ++i) {
        const double s = double(i) / kRate;
        const double v = gain * std::sin(2 * kPi * freq * s) * std::exp(-s * 70);
        out.Add(start + i, v, v);
    }
}

int Encode(const Song& song, const Stereo& mix, const char* path) {
    OggVorbisSettings settings;
    settings.rate = kRate;
    // A bitrate above zero makes the writer aim at that nominal rate instead of using its quality
    // setting.
    settings.bitrate = song.bitrate;
    settings.serial = song.serial;
    settings.tags = {{"TITLE", song.title}, {"ARTIST", "Vurn"}};
    return WriteOggVorbis(path, settings, {mix.left.data(), mix.right.data()}, mix.left.size());
}

// Orbit Run, written out by hand: the first built-in song, kept as it was made.
void ArrangeOrbitRun(const Song& song, Stereo& drums, Stereo& music) {
    const int bars = song.bars;
    // A minor: Am F C G, one chord a bar; roots for the bass, voicings for the pad.
    const int roots[4] = {45, 41, 48, 43};
    // The voicings are inverted to keep the notes close: from the first chord to the second just
    // one note moves, 64 to 65.
    const std::vector<std::vector<int>> chords = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    // An eight-note phrase per chord, from A minor pentatonic.
    const int phrases[4][8] = {{69, 72, 74, 72, 76, 74, 72, 69},
                               {69, 72, 77, 76, 74, 72, 74, 72},
                               {67, 72, 76, 79, 76, 74, 72, 74},
                               {67, 71, 74, 79, 78, 74, 71, 74}};

    // Sections by bar: 0-1 intro (kick), 2-9 drums and bass, 10-17 pad, 18-25
    // lead, 26-33 everything with open hats; a crash on each section's first beat.
    for (int bar = 0; bar < bars; ++bar) {
        const int chord = bar % 4;
        const bool full = bar >= 2;
        if (bar == 2 || bar == 10 || bar == 18 || bar == 26) Crash(drums, BeatTime(bar * 4), 0.18);
        for (int beat = 0; beat < 4; ++beat) {
            const double b = bar * 4 + beat;
            Kick(drums, BeatTime(b), 0.9);
            if (full && (beat == 1 || beat == 3)) Snare(drums, BeatTime(b), 0.5);
            if (full) {
                // From bar 26 the offbeat hats get louder, and those after the second and fourth
                // beats open.
                Hat(drums, BeatTime(b + 0.5), bar >= 26 ? 0.22 : 0.16, bar >= 26 && beat % 2 == 1);
                Hat(drums, BeatTime(b), 0.1, false);
            }
            if (full) {
                Bass(music, BeatTime(b), g_beat * 0.45, roots[chord], 0.32);
                // The last offbeat of a bar jumps an octave, such as 45 to 57, to lead into the
                // next chord.
                Bass(music, BeatTime(b + 0.5), g_beat * 0.4, roots[chord] + (beat == 3 ? 12 : 0), 0.26);
            }
        }
        if (bar >= 10) Pad(music, BeatTime(bar * 4), g_beat * 4, chords[chord], 0.07);
        if (bar >= 18) {
            for (int n = 0; n < 8; ++n) {
                // Alternates the eighth notes between right and left.
                const double pan = n % 2 ? 0.35 : 0.65;
                Lead(music, BeatTime(bar * 4 + n * 0.5), g_beat * 0.45, phrases[chord][n], 0.09, pan);
            }
        }
    }
    // Ends on the downbeat after the last bar: for 34 bars that is beat 136, or 64.25 s, inside
    // the tail.
    Kick(drums, BeatTime(bars * 4), 0.9);
    Crash(drums, BeatTime(bars * 4), 0.2);
}

// The melody's own generator, apart from the noise so that either may change alone.
struct Rng {
    std::uint32_t state;
    int Below(int n) {
        state = state * 1103515245u + 12345u;
        // Uses the upper bits, which vary better than the low ones, and gives 0 to n - 1; n must
        // be positive.
        return static_cast<int>((state >> 16) % static_cast<std::uint32_t>(n));
    }
};

// The MIDI note of scale degree `k` (0-based, any octave) above `tonic`.
int Degree(const Song& song, int tonic, int k) {
    // Rounds the octave down for negative degrees too, so the scale index stays in 0..6: k = 9
    // gives octave 1 and index 2, k = -1 gives octave -1 and index 6. This relies on a scale of
    // seven notes.
    const int octave = k >= 0 ? k / 7 : -((-k + 6) / 7);
    return tonic + 12 * octave + song.scale[static_cast<std::size_t>(k - 7 * octave)];
}

// Any other character counts as a hit. Callers ask for steps 0 to 15, so a pattern needs sixteen
// characters.
bool Hit(const char* pattern, int step) { return pattern[step] != '.' && pattern[step] != '\0'; }

// Steps from `step` to the pattern's next hit, wrapping at the bar.
int StepsToNext(const char* pattern, int step) {
    // In "x.....x...x.....", step 10 finds the next hit 6 steps on, at step 0 of the following
    // bar. A lone hit gives 16, a whole bar.
    for (int k = 1; k < 16; ++k)
        if (Hit(pattern, (step + k) % 16)) return k;
    return 16;
}

// One phrase a chord of the loop: a walk over the scale two octaves above the
// bass, landing on a chord tone on every beat.
std::vector<std::vector<int>> MakePhrases(const Song& song) {
    Rng rng{song.seed ^ 0x9e3779b9u};
    std::vector<std::vector<int>> phrases;
    // Counted in scale degrees, so 7 is the tonic an octave up. It carries over from chord to
    // chord, which joins the phrases into one line.
    int position = 7;
    for (const int degree : song.progression) {
        // Steps without a hit stay 0. ArrangeBar tests the same lead pattern before reading a
        // note, so the 0 is not played.
        std::vector<int> phrase(16, 0);
        for (int step = 0; step < 16; ++step) {
            if (!Hit(song.lead, step)) continue;
            const int moves[] = {-2, -1, -1, 1, 1, 2, 0, 3};
            // Mostly small moves, held within degrees 4 to 13.
            position = std::clamp(position + moves[rng.Below(8)], 4, 13);
            // Adding 70, a multiple of 7, keeps the remainder from going negative. Over degree 3,
            // position 9 gives 6, no chord tone, so it steps at random until it reaches one, such
            // as 10, the root. This walk isn't clamped and may end just outside 4..13.
            if (step % 4 == 0) {
                // Nearest chord tone (root, third or fifth of this bar's chord).
                while ((position - degree + 70) % 7 != 0 && (position - degree + 70) % 7 != 2 &&
                       (position - degree + 70) % 7 != 4)
                    position += rng.Below(2) ? 1 : -1;
            }
            phrase[static_cast<std::size_t>(step)] = Degree(song, song.bassRoot + 24, position);
        }
        phrases.push_back(phrase);
    }
    return phrases;
}

unsigned PartsAt(const Song& song, int bar) {
    unsigned parts = 0;
    // The last section already begun wins, so they must be in ascending order. With sections at
    // bars 2, 8 and 16, bar 9 takes the one at 8; before the first section nothing plays.
    for (const Section& section : song.sections)
        if (section.bar <= bar) parts = section.parts;
    return parts;
}

void ArrangeBar(const Song& song, const std::vector<std::vector<int>>& phrases, int bar, Stereo& drums,
                Stereo& music) {
    const unsigned parts = PartsAt(song, bar);
    // The loop repeats under the whole song: with four chords, bar 5 uses index 1. The same index
    // picks the phrase, so there must be one phrase per chord.
    const std::size_t chordIndex = static_cast<std::size_t>(bar) % song.progression.size();
    const int degree = song.progression[chordIndex];
    // Stacks every other scale degree. Degree 5 gives 5, 7 and 9, and Degree carries the last two
    // into the next octave.
    const std::vector<int> chord = {Degree(song, song.bassRoot + 24, degree), Degree(song, song.bassRoot + 24, degree + 2),
                                    Degree(song, song.bassRoot + 24, degree + 4)};
    // Roots more than a fifth above the tonic drop an octave to keep the bass low: with tonic 40
    // and a root 8 semitones up, 48 becomes 36.
    const int bassNote = Degree(song, song.bassRoot, degree) - (song.scale[static_cast<std::size_t>(degree)] > 7 ? 12 : 0);
    const double stepBeats = 0.25;
    // Bar 0 gets no crash, so the song opens with its parts alone.
    for (const Section& section : song.sections)
        if (section.bar == bar && bar > 0) Crash(drums, BeatTime(bar * 4), 0.18);
    if (parts & kPad) Pad(music, BeatTime(bar * 4), g_beat * 4, chord, song.padGain);
    for (int step = 0; step < 16; ++step) {
        // Swing delays the odd steps: at 0.33, step 1 moves from 0.25 to 0.3325 of a beat, about
        // 41 ms late at 120 bpm.
        const double beat = bar * 4 + step * stepBeats + (step % 2 ? song.swing * stepBeats : 0.0);
        const double t = BeatTime(beat);
        if ((parts & kKick) && Hit(song.kick, step)) Kick(drums, t, 0.9);
        if ((parts & kSnare) && Hit(song.snare, step)) Snare(drums, t, 0.5);
        if ((parts & kClap) && Hit(song.snare, step)) Clap(drums, t, 0.3);
        if ((parts & kHats) && Hit(song.hats, step)) {
            // Open hats replace closed ones at steps 6 and 14, provided the hat pattern has a hit
            // there.
            const bool open = (parts & kOpenHats) && step % 8 == 6;
            Hat(drums, t, step % 4 == 2 ? 0.17 : 0.11, open);
        }
        if (parts & kShaker) Shaker(drums, t, step % 2 ? 0.05 : 0.08);
        if ((parts & kBass) && Hit(song.bass, step)) {
            const char c = song.bass[step];
            const int note = bassNote + (c == 'o' ? 12 : (c == '5' ? 7 : 0));
            // Seconds until the next bass hit; a gap of 6 steps is 1.5 beats. The sub holds for
            // 90% of it, while the plucked voice is capped at 85% of a beat.
            const double gap = StepsToNext(song.bass, step) * stepBeats * g_beat;
            if (song.bassVoice == BassVoice::Sub) SubBass(music, t, gap * 0.9, note, song.bassGain);
            else Bass(music, t, std::min(gap, g_beat) * 0.85, note, song.bassGain);
        }
        if (parts & kArp) {
            // Up the chord over two octaves, a note every sixteenth.
            const int i = step % 6;
            // i runs 0 to 5: three chord notes, then the same three an octave up. Sixteen isn't a
            // multiple of six, so each bar breaks off at i = 3 and the next starts from the
            // bottom.
            const int note = chord[static_cast<std::size_t>(i % 3)] + 12 * (i / 3);
            const double pan = 0.3 + 0.4 * (i / 5.0);
            if (song.leadVoice == LeadVoice::Bell) Bell(music, t, g_beat * 0.2, note, song.leadGain * 0.45, pan);
            else Lead(music, t, g_beat * 0.2, note, song.leadGain * 0.5, pan);
        }
        if ((parts & kLead) && Hit(song.lead, step)) {
            const int note = phrases[chordIndex][static_cast<std::size_t>(step)];
            // Lasts 90% of the way to the next hit, counted as at most two beats: 3 steps give
            // 0.675 of a beat.
            const double length = std::min(StepsToNext(song.lead, step) * stepBeats, 2.0) * g_beat * 0.9;
            const double pan = step % 8 < 4 ? 0.4 : 0.6;
            if (song.leadVoice == LeadVoice::Bell) Bell(music, t, length, note, song.leadGain, pan);
            else Lead(music, t, length, note, song.leadGain, pan);
        }
    }
}

// The calibration click: every beat of every bar, the first beat of a bar an octave higher, no echo.
void ArrangeClick(const Song& song, Stereo& drums) {
    for (int beat = 0; beat < song.bars * kBeatsPerBar; ++beat)
        Click(drums, BeatTime(beat), beat % kBeatsPerBar == 0 ? 1760.0 : 880.0, 0.8);
}

// A song arranged from its description.
void ArrangeSong(const Song& song, Stereo& drums, Stereo& music) {
    // Made once for the whole song, so the melody returns whenever its chord comes round.
    const auto phrases = MakePhrases(song);
    for (int bar = 0; bar < song.bars; ++bar) ArrangeBar(song, phrases, bar, drums, music);
    Kick(drums, BeatTime(song.bars * 4), 0.9);
    Crash(drums, BeatTime(song.bars * 4), 0.2);
}

// The match is exact, including case. The pointer leads into the static song table, so it stays
// valid until the program ends; null means no such song.
const Song* FindSong(const char* file) {
    for (const Song& song : Songs())
        if (std::strcmp(song.file, file) == 0) return &song;
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Song& song : Songs()) std::printf("%s\n", song.file);
        return 0;
    }
    if (argc != 4) {
        std::fprintf(stderr, "usage: synth_music <song file name> <out.ogg> <out.json>\n       synth_music --list\n");
        return 2;
    }
    const Song* found = FindSong(argv[1]);
    if (!found) {
        std::fprintf(stderr, "no song is named %s (synth_music --list names them)\n", argv[1]);
        return 2;
    }
    const Song& song = *found;
    // These must be set before the length is worked out below, since BeatTime reads the first two.
    g_beat = 60.0 / song.bpm;
    g_firstBeat = song.firstBeat;
    g_seed = song.seed;
    const double length = BeatTime(song.bars * kBeatsPerBar) + kTail;
    // For 34 bars at 128 bpm: 0.5 + 63.75 + 2 = 66.25 s, or 3180000 samples per channel.
    const std::size_t frames = At(length);
    Stereo drums(frames), music(frames);
    if (std::strcmp(song.file, "orbit_run") == 0) ArrangeOrbitRun(song, drums, music);
    else if (std::strcmp(song.file, "calibration_click") == 0) ArrangeClick(song, drums);
    else ArrangeSong(song, drums, music);
    // Repeats after three quarters of a beat. Done before mixing, so the drums stay dry.
    Echo(music.left, music.right, g_beat * 0.75, 0.28);

    Stereo mix(frames);
    float peak = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] = drums.left[i] + music.left[i];
        mix.right[i] = drums.right[i] + music.right[i];
        // One peak over both channels gives one scale, which keeps the stereo balance. It is
        // divided by below, so the mix must not be silent; each arrangement adds at least kicks or
        // ticks.
        peak = std::max({peak, std::abs(mix.left[i]), std::abs(mix.right[i])});
    }
    const float scale = 0.89f / peak;  // about -1 dB of headroom
    for (std::size_t i = 0; i < frames; ++i) {
        mix.left[i] *= scale;
        mix.right[i] *= scale;
    }
    // The audio comes first, so a failed encode leaves the JSON unwritten.
    if (int rc = Encode(song, mix, argv[2]); rc != 0) return rc;

    FILE* json = std::fopen(argv[3], "w");
    if (!json) {
        std::perror(argv[3]);
        return 1;
    }
    // The strings go in as they stand, so titles and file names must need no JSON escaping.
    // lengthSamples counts samples per channel, tail included.
    std::fprintf(json,
                 "{\n  \"title\": \"%s\",\n  \"file\": \"%s.ogg\",\n  \"bpm\": %.1f,\n"
                 "  \"firstBeat\": %.3f,\n  \"beatsPerBar\": %d,\n  \"bars\": %d,\n  \"sampleRate\": %d,\n"
                 "  \"channels\": 2,\n  \"lengthSamples\": %zu\n}\n",
                 song.title, song.file, song.bpm, song.firstBeat, kBeatsPerBar, song.bars, kRate, frames);
    // Buffered output may not reach the disk until the close, so a failure there counts as a
    // failed run.
    return std::fclose(json) == 0 ? 0 : 1;
}
