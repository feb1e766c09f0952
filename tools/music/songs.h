#pragma once
// The descriptions of the built-in songs made by synth_music.cpp. Orbit Run
// keeps its own hand-written arrangement there; every other song is arranged
// from its description: a chord loop in a scale, step patterns for the drums
// and bass (16 steps a bar, "x" plays, "o" plays an octave up, "5" a fifth up),
// a seeded melody and the bars at which parts come in and drop out.
#include <cstdint>
#include <vector>

enum Part : unsigned {
    kKick = 1,
    kSnare = 2,
    kHats = 4,
    kOpenHats = 8,
    kBass = 16,
    kPad = 32,
    kLead = 64,
    kArp = 128,
    kClap = 256,
    kShaker = 512,
    kDrums = kKick | kSnare | kHats,
};

enum class BassVoice { PluckedSaw, Sub };
enum class LeadVoice { Square, Bell };

// From `bar` on, until the next section, the parts in `parts` play.
struct Section {
    int bar;
    unsigned parts;
};

struct Song {
    const char* file;   // the file name without extension
    const char* title;
    double bpm;
    double firstBeat;   // clip seconds of bar 0
    int bars;
    std::uint32_t seed;  // the noise and the melody
    long bitrate;
    int serial;
    int bassRoot;        // MIDI note of the key's tonic, in the bass's octave
    std::vector<int> scale;        // semitones above the tonic, seven of them
    std::vector<int> progression;  // a chord a bar: degrees of the scale, 0-based
    double swing;                  // how late the off sixteenths come, in sixteenths
    const char* kick;
    const char* snare;
    const char* hats;
    const char* bass;
    const char* lead;              // which steps the melody plays
    BassVoice bassVoice;
    LeadVoice leadVoice;
    double bassGain, padGain, leadGain;
    std::vector<Section> sections;  // by bar, ascending; a crash marks each one
};

// Orbit Run's and the calibration click's rows only name them: their arrangements are written out in
// synth_music.cpp.
inline const std::vector<Song>& Songs() {
    static const std::vector<Song> songs = {
        {"orbit_run", "Orbit Run", 128, 0.5, 34, 0x5eed1234u, 80000, 0x56524e31, 45, {}, {}, 0, "", "", "", "", "",
         BassVoice::PluckedSaw, LeadVoice::Square, 0, 0, 0, {}},
        // The calibration track's click: one tick a beat at one tempo, the downbeat higher, nothing else.
        {"calibration_click", "Calibration Click", 100, 0.5, 20, 0xc11c0001u, 48000, 0x56524e37, 0, {}, {}, 0, "",
         "", "", "", "", BassVoice::Sub, LeadVoice::Bell, 0, 0, 0, {}},
        // Slow and swung, in D dorian: a sub bass, bells and wide pads.
        {"tide_pool", "Tide Pool", 92, 0.5, 24, 0x7d1e9001u, 48000, 0x56524e32, 38, {0, 2, 3, 5, 7, 9, 10},
         {0, 3, 6, 3}, 0.18,
         "x.........x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "x.....x...x..5..", "x..x..x...x.x...",
         BassVoice::Sub, LeadVoice::Bell, 0.42, 0.09, 0.11,
         {{0, kPad | kShaker}, {2, kDrums | kBass | kPad}, {8, kDrums | kBass | kPad | kLead},
          {16, kPad | kLead | kShaker}, {18, kDrums | kOpenHats | kBass | kPad | kLead}}},
        // Bright and bouncy, in F major: a plucked bass, claps and a bell arpeggio.
        {"lantern_walk", "Lantern Walk", 108, 0.5, 28, 0x1a77e2a5u, 48000, 0x56524e33, 41, {0, 2, 4, 5, 7, 9, 11},
         {0, 4, 5, 3}, 0.0,
         "x.....x.x.......", "....x.......x...", "..x...x...x...x.", "x..x..o.x..x..5.", "x...x.x.x...x.x.",
         BassVoice::PluckedSaw, LeadVoice::Bell, 0.3, 0.07, 0.1,
         {{0, kKick | kArp}, {2, kDrums | kClap | kBass}, {10, kDrums | kClap | kBass | kPad | kArp},
          {18, kDrums | kClap | kBass | kPad | kLead}, {24, kDrums | kClap | kOpenHats | kBass | kPad | kLead | kArp}}},
        // A shuffle in G mixolydian: triplet-swung hats, a walking sub and bells.
        {"paper_kites", "Paper Kites", 120, 0.5, 30, 0x9a9e4c17u, 48000, 0x56524e34, 43, {0, 2, 4, 5, 7, 9, 10},
         {0, 6, 3, 0}, 0.33,
         "x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "x...x...o...5...", "x.x...x.x.x...x.",
         BassVoice::Sub, LeadVoice::Bell, 0.4, 0.08, 0.1,
         {{0, kHats | kShaker}, {2, kDrums | kShaker | kBass}, {10, kDrums | kShaker | kBass | kPad},
          {14, kDrums | kBass | kPad | kLead}, {22, kPad | kLead}, {24, kDrums | kOpenHats | kBass | kPad | kLead}}},
        // Driving four-on-the-floor in E minor: offbeat saw bass, square lead.
        {"copper_sky", "Copper Sky", 140, 0.5, 36, 0xc0ff3e11u, 48000, 0x56524e35, 40, {0, 2, 3, 5, 7, 8, 10},
         {0, 5, 2, 6}, 0.0,
         "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "..x...x...o...x.", "x.x.x.x.x.x.x.x.",
         BassVoice::PluckedSaw, LeadVoice::Square, 0.32, 0.07, 0.09,
         {{0, kKick}, {2, kDrums | kBass}, {10, kDrums | kBass | kPad}, {18, kDrums | kBass | kPad | kLead},
          {26, kPad | kLead}, {28, kDrums | kOpenHats | kClap | kBass | kPad | kLead | kArp}}},
        // Fast breakbeat in C minor: sixteenth hats, a held sub, a square arpeggio.
        {"glass_circuit", "Glass Circuit", 170, 0.5, 40, 0x61a55c1cu, 48000, 0x56524e36, 36, {0, 2, 3, 5, 7, 8, 10},
         {0, 5, 3, 4}, 0.0,
         "x.........x.....", "....x.......x...", "xxxxxxxxxxxxxxxx", "x.......x.....5.", "x..x..x...x..x..",
         BassVoice::Sub, LeadVoice::Square, 0.45, 0.08, 0.08,
         {{0, kPad}, {4, kDrums | kBass | kPad}, {12, kDrums | kBass | kPad | kArp},
          {20, kPad | kLead}, {24, kDrums | kOpenHats | kBass | kPad | kLead}, {32, kDrums | kBass | kLead | kArp}}},
    };
    return songs;
}
