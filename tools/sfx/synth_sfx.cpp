// Synthesises the game's short sound effects (our own: sine, square and noise
// voices with pitch sweeps and envelopes), encodes each as a small mono Ogg
// Vorbis file, and writes the sound-effect assets template that names them.
// Usage: synth_sfx <names.txt> <clip folder> <template.json>
#include "../audio/OggVorbisWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Turns each effect name into a waveform, writes it as an Ogg Vorbis file and then lists all the
// clips in one JSON template. The name alone decides the sound: words found in it pick the recipe
// in Synthesise, and its hash sets the pitch and the noise seed. AddVoice mixes voices into a
// shared buffer, which is levelled at the end and handed to Encode. main encodes all clips before
// it opens the template, so a failed clip ends the run with the template untouched.
constexpr int kRate = 22050;

// A fixed generator so every run makes the same files.
struct Noise {
    // Must not become zero: the shifts and XORs in Next would then yield zero for good, and each
    // sample would be -1.
    std::uint32_t state = 0x1234567u;
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on -1..1.
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// 32-bit FNV-1a; the multiplication wraps on purpose. Reading the bytes as unsigned char gives the
// same hash whether or not plain char is signed. Any change here shifts the pitch and noise of the
// generated effects.
std::uint32_t Hash(const std::string& text) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) h = (h ^ c) * 16777619u;
    return h;
}

bool Has(const std::string& name, const char* part) { return name.find(part) != std::string::npos; }

// One voice: a tone sweeping from `from` to `to` Hz, mixed with noise, under
// a fast attack and an exponential decay.
void AddVoice(std::vector<float>& out, double start, double length, double from, double to, double square,
              double noise, double gain, Noise& rng) {
    const std::size_t first = static_cast<std::size_t>(start * kRate);
    const std::size_t count = static_cast<std::size_t>(length * kRate);
    // Grows the buffer only when this voice ends later than those before it, so voices may overlap
    // and are summed.
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double k = t / length;
        // The sweep is geometric, so equal times cover equal musical intervals: from 200 to 800 Hz
        // it passes 400 at the halfway point, not 500. Both ends must be above zero.
        const double hz = from * std::pow(to / from, k);
        // Phase is summed sample by sample because hz changes; computing it as hz times t would
        // bend the sweep away from the intended pitch.
        phase += 2.0 * std::numbers::pi * hz / kRate;
        const double sine = std::sin(phase);
        const double tone = (1.0 - square) * sine + square * (sine >= 0.0 ? 0.6 : -0.6);
        // The level climbs over the first 4 ms, about 88 samples, to avoid a click. The factor (1
        // - k) brings it to zero at the end, where the exponential alone would still stand near
        // 0.018.
        const double env = std::min(1.0, t / 0.004) * std::exp(-4.0 * k) * (1.0 - k);
        out[first + i] += static_cast<float>(gain * env * ((1.0 - noise) * tone + noise * rng.Next()));
    }
}

std::vector<float> Synthesise(const std::string& name) {
    Noise rng;
    // Seeding from the name keeps a clip's noise independent of the other names in the list and of
    // their order.
    rng.state ^= Hash(name) | 1u;
    const std::uint32_t h = Hash(name);
    // Picks one of 24 semitone steps from 220 Hz up: a remainder of 12 gives 440 Hz, and the
    // highest, 23, about 831 Hz.
    const double base = 220.0 * std::pow(2.0, static_cast<double>(h % 24) / 12.0);
    std::vector<float> out;
    // The tests are case-sensitive and the first match wins, so a name with both "Crowd" and
    // "Fail" gets the noise burst. "multiplierIncrease1" matches none and falls through to the
    // blip.
    if (Has(name, "voice") || Has(name, "Voice")) {
        // A vowel-like buzz with a falling tail.
        AddVoice(out, 0.0, 0.35, base, base * 0.8, 0.5, 0.05, 0.45, rng);
        AddVoice(out, 0.0, 0.35, base * 2.0, base * 1.6, 0.2, 0.0, 0.2, rng);
    } else if (Has(name, "Crowd") || Has(name, "Crackle") || Has(name, "drum") || Has(name, "clap") ||
               Has(name, "scratch") || Has(name, "Rattle")) {
        AddVoice(out, 0.0, Has(name, "Crowd") ? 0.6 : 0.12, base, base * 0.5, 0.0, 0.85, 0.6, rng);
    } else if (Has(name, "Fail") || Has(name, "lost") || Has(name, "lose") || Has(name, "error") ||
               Has(name, "Down") || Has(name, "noCredit") || Has(name, "notEnough") || Has(name, "back") ||
               Has(name, "Off") || Has(name, "End")) {
        AddVoice(out, 0.0, 0.3, base * 1.5, base * 0.6, 0.4, 0.0, 0.5, rng);
    } else if (Has(name, "Complete") || Has(name, "Success") || Has(name, "gained") || Has(name, "New") ||
               Has(name, "Medal") || Has(name, "Unlock") || Has(name, "levelUp") || Has(name, "Reward") ||
               Has(name, "intro") || Has(name, "Best")) {
        // A rising arpeggio.
        for (int n = 0; n < 3; ++n) {
            // Steps of four semitones: the three notes have ratios 1, 1.26 and 1.59 to base. They
            // start 0.08 s apart and last 0.25 s, so they overlap.
            const double hz = base * std::pow(2.0, (n * 4.0) / 12.0);
            AddVoice(out, n * 0.08, 0.25, hz, hz, 0.25, 0.0, 0.35, rng);
        }
    } else {
        // A short blip that rises a little.
        AddVoice(out, 0.0, 0.09 + (h % 5) * 0.02, base * 2.0, base * 2.4, 0.3, 0.0, 0.5, rng);
    }
    // Scales the loudest sample to 0.8, so gains matter only between voices of one clip; a peak of
    // 0.5 is multiplied by 1.6. A silent buffer is left alone, which avoids a division by zero.
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::abs(s));
    if (peak > 0.0f)
        for (float& s : out) s *= 0.8f / peak;
    return out;
}

int Encode(const std::vector<float>& samples, const std::string& path) {
    OggVorbisSettings settings;
    settings.rate = kRate;
    settings.quality = 0.0f;
    settings.serial = 0x56524e32;
    // A single channel pointer makes the file mono. The result is passed on as it is, and main
    // takes any value but zero as failure.
    return WriteOggVorbis(path, settings, {samples.data()}, samples.size());
}

// The mixer group an effect plays through; empty means the sound-effects group.
std::string GroupFor(const std::string& name) {
    // Order matters here too: "errorNote" is caught by "Note" and goes to Gameplay before the UI
    // test, while "errorSound" reaches it and becomes UI.
    if (Has(name, "voice") || Has(name, "Voice")) return "Voice";
    if (Has(name, "Note") || Has(name, "metronome") || Has(name, "clap") || Has(name, "Shield") ||
        Has(name, "Health") || Has(name, "Heart") || Has(name, "bonusSection") || Has(name, "checkpoint") ||
        Has(name, "multiplier"))
        return "Gameplay";
    if (Has(name, "Sound") && (Has(name, "forward") || Has(name, "back") || Has(name, "error") ||
                                Has(name, "uiNavigation") || Has(name, "changeDifficulty") || Has(name, "Preview")))
        return "UI";
    return "";
}

std::string Effect(const std::string& clip, const std::string& group, const char* indent) {
    // The first brace has no indent because it follows a key or bracket on the caller's line. The
    // clip path leaves out the ".bytes" ending that main gives the file. Names are inserted
    // unescaped, so they must hold no quotes or backslashes.
    std::string text = std::string("{\n") + indent + "  \"_volume\": 0.0,\n" + indent + "  \"mixer\": \"" + group +
                       "\",\n" + indent + "  \"clips\": [\"SoundEffects/" + clip + "\"]\n" + indent + "}";
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: synth_sfx <names.txt> <clip folder> <template.json>\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);)
        if (!line.empty()) names.push_back(line);
    const std::string folder = argv[2];

    std::vector<std::string> multiplier, medals, ranks;
    for (int i = 0; i < 4; ++i) multiplier.push_back("multiplierIncrease" + std::to_string(i + 1));
    for (int i = 0; i < 3; ++i) medals.push_back("medalAwarded" + std::to_string(i + 1));
    // The order must match rankNames below, which is paired with this list by index.
    for (const char* rank : {"S", "A", "B"}) ranks.push_back(std::string("levelCompleteRank") + rank);

    std::vector<std::string> clips = names;
    clips.insert(clips.end(), multiplier.begin(), multiplier.end());
    clips.insert(clips.end(), medals.begin(), medals.end());
    clips.insert(clips.end(), ranks.begin(), ranks.end());
    for (const std::string& clip : clips)
        if (Encode(Synthesise(clip), folder + "/" + clip + ".bytes") != 0) return 1;

    const char* in = "            ";
    std::string data;
    // Each entry can end in a comma because the three arrays always follow; the last array is the
    // one written without.
    for (const std::string& name : names) data += std::string(in) + "\"" + name + "\": " + Effect(name, GroupFor(name), in) + ",\n";
    auto array = [&](const std::string& field, const std::vector<std::string>& items, const std::string& group) {
        std::string text = std::string(in) + "\"" + field + "\": [";
        for (std::size_t i = 0; i < items.size(); ++i)
            text += (i ? ", " : "") + Effect(items[i], group, in);
        return text + "]";
    };
    data += array("multiplierIncreaseSounds", multiplier, "Gameplay") + ",\n";
    data += array("medalAwardedSounds", medals, "") + ",\n";
    data += std::string(in) + "\"levelCompleteRankSounds\": [";
    const char* rankNames[] = {"S", "A", "B"};
    for (std::size_t i = 0; i < ranks.size(); ++i)
        data += std::string(i ? ", " : "") + "{\"ranks\": [\"" + rankNames[i] + "\"], \"sound\": " + Effect(ranks[i], "", in) + "}";
    data += "]\n";

    std::ofstream json(argv[3]);
    json << "{\n  \"type\": \"engine::ObjectTemplate\",\n  \"name\": \"Sound Effect Assets\",\n  \"data\": {\n"
         << "    \"root\": {\n      \"fileID\": 1,\n      \"name\": \"Sound Effect Assets\",\n      \"active\": true,\n"
         << "      \"components\": [\n        {\n          \"fileID\": 2,\n          \"type\": \"vurn::SoundEffectAssets\",\n"
         << "          \"enabled\": true,\n          \"data\": {\n"
         << data << "          }\n        }\n      ],\n      \"children\": []\n    }\n  }\n}\n";
    return json ? 0 : 1;
}
