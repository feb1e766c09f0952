// Ogg Vorbis clips: the built-in music decodes; damaged or foreign bytes are refused or cut short safely.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/application/Application.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/content/Fields.h"
#include "engine/tests/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

// Runs VorbisDecoder and AudioClip on the songs in the streaming assets folder and takes the
// expected rate, length and beat positions from the JSON timing files next to them. The plain
// tests probe and decode bytes directly, while the AudioOggPlayback tests load clips, play them
// through sources and compare the mix. HeaderEnd finds where to cut a file for the damage cases. A
// clip loaded with DecompressLoad has to go through LoadAudioData and WaitLoaded before its
// samples can be read, whereas the other load types are ready at once.
std::string MusicPath(const char* file) { return Application::streamingAssetsPath() + "/music/" + file; }
// Initialised before main, so Application::streamingAssetsPath() has to give its answer that
// early.
const std::string kMusic = MusicPath("orbit_run.ogg");

// A file that cannot be opened gives an empty vector, not an error, so a missing song shows up
// only in the checks that follow.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

nlohmann::json Timing() {
    std::ifstream in(MusicPath("orbit_run.json"));
    return nlohmann::json::parse(in);
}

// Where the audio pages begin: the first page with a granule position above 0.
std::size_t HeaderEnd(const std::vector<unsigned char>& bytes) {
    std::size_t at = 0;
    while (at + 27 <= bytes.size()) {
        std::int64_t granule = 0;
        // The granule position is eight bytes, lowest first, at offset 6 of the page, so the loop
        // goes from the highest byte down. The bytes 16, 2 and six zeros give 2 * 256 + 16 = 528.
        for (int i = 7; i >= 0; --i) granule = granule * 256 + bytes[at + 6 + i];
        if (granule > 0) return at;
        const int segments = bytes[at + 26];
        std::size_t body = 0;
        for (int i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        at += 27 + segments + body;
    }
    // No page had a positive granule position. The result is where the walk stopped, which can be
    // past the end when the last page is cut short.
    return at;
}

void WaitLoaded(AudioClip& clip) {
    // Gives up after about 5 seconds and reports nothing. It also returns when loading has failed,
    // so callers must check the load state themselves.
    for (int i = 0; i < 500 && clip.loadState() == AudioDataLoadState::Loading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

TEST(AudioOgg, EveryBuiltInSongDecodesToTheLengthAndChannelsOfItsTiming) {
    std::vector<std::filesystem::path> timings;
    for (const auto& entry : std::filesystem::directory_iterator(MusicPath("")))
        if (entry.path().extension() == ".json") timings.push_back(entry.path());
    // The songs are found by scanning, so a new one is covered as soon as its JSON file exists.
    // The minimum keeps an empty folder from passing with nothing checked.
    ASSERT_GE(timings.size(), 6u);
    for (const auto& path : timings) {
        SCOPED_TRACE(path.filename().string());
        std::ifstream in(path);
        const auto timing = nlohmann::json::parse(in);
        const auto bytes = ReadBytes(MusicPath(timing["file"].get<std::string>().c_str()));
        ASSERT_FALSE(bytes.empty());
        auto info = VorbisDecoder::Probe(bytes);
        ASSERT_TRUE(info) << info.status.message;
        EXPECT_EQ(info.value.channels, 2);
        EXPECT_EQ(info.value.sampleRate, timing["sampleRate"].get<int>());
        EXPECT_EQ(info.value.lengthSamples, timing["lengthSamples"].get<std::int64_t>());
        // Long enough for a song's bars, short enough to stay small.
        const double seconds = static_cast<double>(info.value.lengthSamples) / info.value.sampleRate;
        EXPECT_GE(seconds, 45.0);
        EXPECT_LE(seconds, 75.0);
        // Bars times beats per bar times the seconds per beat: 32 bars of 4 beats at 128 bpm last
        // 128 * 60 / 128 = 60 seconds. Together with the offset of the first beat this must fit
        // into the file.
        const double bars = timing["bars"].get<double>() * timing["beatsPerBar"].get<double>() * 60.0 /
                            timing["bpm"].get<double>();
        EXPECT_LE(timing["firstBeat"].get<double>() + bars, seconds);
        auto pcm = VorbisDecoder::DecodeAll(bytes, info.value);
        ASSERT_TRUE(pcm);
        EXPECT_EQ(pcm.value.size(), std::size_t(info.value.lengthSamples) * 2);
        float peak = 0;
        for (float v : pcm.value) peak = std::max(peak, std::abs(v));
        EXPECT_GT(peak, 0.5f);
        // Lossy decoding can overshoot full scale a little, so the peak may go slightly above 1.0.
        EXPECT_LE(peak, 1.05f);
    }
}

TEST(AudioOgg, TheMusicsBeatFallsWhereItsTimingSays) {
    const auto bytes = ReadBytes(kMusic);
    const auto timing = Timing();
    auto info = VorbisDecoder::Probe(bytes);
    ASSERT_TRUE(info);
    auto pcm = VorbisDecoder::DecodeAll(bytes, info.value);
    ASSERT_TRUE(pcm);
    const double beat = 60.0 / timing["bpm"].get<double>();
    const double first = timing["firstBeat"].get<double>();
    const int rate = info.value.sampleRate;
    // Sums the absolute left samples over 20 ms starting at `from` seconds, which is 960 frames at
    // 48000 Hz.
    auto energy = [&](double from) {
        double sum = 0;
        const std::size_t start = static_cast<std::size_t>(from * rate);
        for (std::size_t i = start; i < start + rate / 50; ++i) sum += std::abs(pcm.value[2 * i]);
        return sum;
    };
    EXPECT_LT(energy(first - 0.1), 1.0);  // silence before the first beat
    for (int b = 0; b < 64; ++b) {
        // Worked out from the beat number instead of adding up beat lengths, so rounding errors do
        // not accumulate over the 64 beats.
        const double t = first + b * beat;
        // The comparison window runs from 60 to 40 ms before the beat, so it ends well ahead of
        // the attack. The level must at least triple for the beat to count as being in place.
        EXPECT_GT(energy(t), 3 * energy(t - 0.06)) << "beat " << b;
    }
}

TEST(AudioOgg, ForeignOrDamagedHeadersAreRefusedWithAReason) {
    const auto music = ReadBytes(kMusic);
    const std::size_t headerEnd = HeaderEnd(music);
    ASSERT_GT(headerEnd, 100u);
    std::vector<unsigned char> random(5000);
    std::uint32_t seed = 7;
    // The seed is fixed, so the noise is the same on every run. The top byte is used because the
    // low bits of such a generator repeat after short periods.
    for (auto& b : random) b = static_cast<unsigned char>((seed = seed * 1103515245u + 12345u) >> 24);
    std::vector<unsigned char> oggThenNoise = random;
    // With a valid capture pattern the bytes pass for the start of a page, so the refusal has to
    // come from a later check.
    std::copy_n("OggS", 4, oggThenNoise.begin());
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // 20 bytes are fewer than the 27 fixed bytes of a page header, and the last case lacks only
    // the final byte of the headers.
    const std::vector<Case> cases = {
        {"empty", {}},
        {"random", random},
        {"an Ogg capture pattern then noise", oggThenNoise},
        {"cut inside the first page", {music.begin(), music.begin() + 20}},
        {"cut inside the headers", {music.begin(), music.begin() + headerEnd / 2}},
        {"cut just before the audio", {music.begin(), music.begin() + headerEnd - 1}},
    };
    for (const Case& c : cases) {
        auto info = VorbisDecoder::Probe(c.bytes);
        EXPECT_FALSE(info) << c.what;
        EXPECT_FALSE(info.status.message.empty()) << c.what;
        auto clip = AudioClip::LoadOggVorbis(c.bytes, "bad", AudioClipLoadType::DecompressLoad);
        EXPECT_FALSE(clip) << c.what;
        // A refused load must not hand out a half-made clip along with its error.
        EXPECT_EQ(clip.value, nullptr) << c.what;
    }
    EXPECT_EQ(AudioClip::LoadOggVorbis("no/such/file.ogg", AudioClipLoadType::Streaming).status.error,
              ErrorCode::NotFound);
}

using AudioOggPlayback = AudioTest;

TEST_F(AudioOggPlayback, AFileCutShortDecodesWhatItHoldsThenSilence) {
    auto music = ReadBytes(kMusic);
    const std::size_t full = music.size();
    music.resize(full * 2 / 5);
    auto clip = AudioClip::LoadOggVorbis(music, "cut", AudioClipLoadType::DecompressLoad);
    ASSERT_TRUE(clip) << clip.status.message;
    // The length has to come from the data that is left. Two fifths of a song of at least 45
    // seconds is roughly 18 seconds, which is under half of the whole yet above the lower bound of
    // 10 seconds.
    EXPECT_LT(clip.value->samples(), Timing()["lengthSamples"].get<int>() / 2);
    EXPECT_GT(clip.value->samples(), 48000 * 10);
    // Creating a DecompressLoad clip does not decode it; that starts with LoadAudioData.
    EXPECT_EQ(clip.value->loadState(), AudioDataLoadState::Unloaded);
    ASSERT_TRUE(clip.value->LoadAudioData());
    WaitLoaded(*clip.value);
    ASSERT_EQ(clip.value->loadState(), AudioDataLoadState::Loaded);

    // Streamed, the same cut file plays up to its end and then stops.
    auto streamed = AudioClip::LoadOggVorbis(music, "cut", AudioClipLoadType::Streaming);
    ASSERT_TRUE(streamed);
    AudioSource* source = Source(streamed.value.get());
    source->SetTimeSamples(streamed.value->samples() - 1000);
    source->Play();
    const auto out = Mix(8);
    // Playback starts 1000 samples before the end. The frames from 900 to 1100 are left unchecked
    // to allow some slack around the point where the sound stops.
    EXPECT_GT(Rms(out, 0, 0, 900), 0.0);
    EXPECT_EQ(Rms(out, 0, 1100, 8 * kBuffer), 0.0);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioOggPlayback, AStreamMixedUnheardMovesOnAndPlaysOnFromTheRightSample) {
    auto clip = AudioClip::LoadOggVorbis(ReadBytes(kMusic), "music", AudioClipLoadType::Streaming);
    ASSERT_TRUE(clip);
    constexpr int kBuffers = 8;
    // Either run covers 8 buffers in total: the unheard ones are stepped without keeping any
    // samples, and Mix returns the rest. Both should therefore end at the same position.
    auto play = [&](int unheardBuffers) {
        AudioSource* source = Source(clip.value.get());
        source->SetTimeSamples(48000 * 5);
        // With a pitch of 0.9 four buffers advance the clip by 3.6 buffers, so the read position
        // is usually fractional, and rounding it while unheard would show up in the comparison.
        source->SetPitch(0.9f);
        source->Play();
        for (int i = 0; i < unheardBuffers; ++i) {
            AudioSettings::nullBackend()->Step(1);
            AudioSettings::Update();
        }
        std::vector<float> out = Mix(kBuffers - unheardBuffers);
        const int position = source->timeSamples();
        // Destroyed at once, so that this source cannot sound in the next run's mix.
        DestroyImmediate(source->gameObject());
        return std::make_pair(out, position);
    };
    const auto [heard, heardPosition] = play(0);
    const auto [partly, partlyPosition] = play(kBuffers / 2);
    EXPECT_EQ(partlyPosition, heardPosition);
    const std::size_t skipped = kBuffers / 2 * kBuffer;
    // The second run's first returned frame matches frame 4 * kBuffer of the first run, as it
    // skipped four buffers.
    for (std::size_t i = 0; i < partly.size() / 2; ++i) {
        ASSERT_NEAR(Left(partly, i), Left(heard, skipped + i), 1e-4f) << i;
        ASSERT_NEAR(Right(partly, i), Right(heard, skipped + i), 1e-4f) << i;
    }
}

TEST_F(AudioOggPlayback, EveryLoadTypePlaysTheSameSamples) {
    const auto bytes = ReadBytes(kMusic);
    auto decoded = AudioClip::LoadOggVorbis(bytes, "music", AudioClipLoadType::DecompressLoad);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded.value->loadType(), AudioClipLoadType::DecompressLoad);
    std::vector<float> window(2 * 4096);
    EXPECT_EQ(decoded.value->GetData(window, 0).error, ErrorCode::Unsupported);  // not loaded yet
    ASSERT_TRUE(decoded.value->LoadAudioData());
    EXPECT_EQ(decoded.value->loadState(), AudioDataLoadState::Loading);
    WaitLoaded(*decoded.value);
    ASSERT_EQ(decoded.value->loadState(), AudioDataLoadState::Loaded);
    const int from = 48000 * 5;
    // These 4096 stereo frames from 5 seconds in are the reference for all three load types below.
    ASSERT_TRUE(decoded.value->GetData(window, from));

    for (AudioClipLoadType type : {AudioClipLoadType::DecompressLoad, AudioClipLoadType::CompressedInMemory,
                                   AudioClipLoadType::Streaming}) {
        std::unique_ptr<AudioClip> owned;
        AudioClip* clip = decoded.value.get();
        if (type != AudioClipLoadType::DecompressLoad) {
            owned = std::move(AudioClip::LoadOggVorbis(bytes, "music", type).value);
            ASSERT_NE(owned, nullptr);
            EXPECT_EQ(owned->loadState(), AudioDataLoadState::Loaded);
            // Clips that stay compressed count as loaded but give no sample access. The window
            // still holds the reference, so the refused call must leave it unchanged.
            EXPECT_EQ(owned->GetData(window, 0).error, ErrorCode::Unsupported);
            clip = owned.get();
        }
        AudioSource* source = Source(clip);
        source->SetTimeSamples(from);
        source->Play();
        const auto out = Mix(16);
        // Stopped here so that the source is not mixed into the next type's output, and before
        // `owned` releases its clip at the end of the loop body.
        source->Stop();
        for (std::size_t i = 0; i < 4096; ++i) {
            ASSERT_NEAR(Left(out, i), window[2 * i], 1e-4f) << EnumToName(type) << " " << i;
            ASSERT_NEAR(Right(out, i), window[2 * i + 1], 1e-4f) << EnumToName(type) << " " << i;
        }
    }
    ASSERT_TRUE(decoded.value->UnloadAudioData());
    EXPECT_EQ(decoded.value->loadState(), AudioDataLoadState::Unloaded);
}

} // namespace
} // namespace engine::testing
