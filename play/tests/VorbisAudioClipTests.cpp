// Tests of shared Ogg Vorbis clips: sharing by path, borrowers, reads past the end and playback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/VorbisDecoder.h"
#include "play/VorbisAudioClip.h"
#include "engine/testing/OggPages.h"
#include "play/tests/PlayAudioTestSupport.h"

namespace vurn {
namespace {

using engine::testing::WithLastGranule;

// The built-in song: stereo, 48 kHz.
class VorbisClips : public testing::PlayAudioTest {
protected:
    void SetUp() override {
        PlayAudioTest::SetUp();
        path = BuiltInSongPath();
        bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty()) << path;
    }
    // The size cap and the table of clips are static, so both are put back for the next test. Each
    // unload takes away one load, so a clip loaded twice needs two passes of the loop, which looks
    // up the first entry afresh each time.
    void TearDown() override {
        VorbisAudioClip::MaxCompressedFileBytes = std::size_t{256} << 20;
        while (!VorbisAudioClip::VorbisAudioClipRefs().empty())
            VorbisAudioClip::UnloadVorbisClip(VorbisAudioClip::VorbisAudioClipRefs().begin()->first);
        PlayAudioTest::TearDown();
    }
    // Gives null only when the load itself is refused. Otherwise it waits until the clip has
    // either loaded or failed, so the caller must still check which. Each call counts as a load of
    // its own.
    VorbisAudioClip* LoadAndWait(const std::string& file) {
        auto loaded = VorbisAudioClip::LoadVorbisClip(file);
        EXPECT_TRUE(loaded) << loaded.status.message;
        if (!loaded) return nullptr;
        VorbisAudioClip* clip = loaded.value;
        EXPECT_TRUE(WaitFor([clip] { return clip->IsLoaded() || clip->IsFailed(); }));
        return clip;
    }
    // The whole file decoded in one go, as interleaved values, to compare the streamed reads with.
    std::vector<float> Reference() {
        auto info = engine::VorbisDecoder::Probe(bytes);
        EXPECT_TRUE(info);
        return engine::VorbisDecoder::DecodeAll(bytes, info.value).value;
    }
    std::string Scratch(const std::string& name) { return engine::Application::persistentDataPath() + "/" + name; }

    std::string path;
    std::vector<unsigned char> bytes;
};

// The count goes from 2 to 1 to 0 and the entry stays until the last unload; one unload more does
// nothing.
TEST_F(VorbisClips, OneFileIsSharedByPathAndNeedsAnUnloadPerLoad) {
    VorbisAudioClip* first = LoadAndWait(path);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->IsLoaded()) << first->loadError();
    EXPECT_EQ(first->channels(), 2);
    EXPECT_EQ(first->frequency(), 48000);
    EXPECT_GT(first->lengthSamples(), 48000);
    auto second = VorbisAudioClip::LoadVorbisClip(path);
    ASSERT_TRUE(second);
    EXPECT_EQ(second.value, first);
    EXPECT_EQ(VorbisAudioClip::VorbisAudioClipRefs().at(path).count, 2);
    VorbisAudioClip::UnloadVorbisClip(path);
    ASSERT_EQ(VorbisAudioClip::VorbisAudioClipRefs().count(path), 1u);
    VorbisAudioClip::UnloadVorbisClip(path);
    EXPECT_EQ(VorbisAudioClip::VorbisAudioClipRefs().count(path), 0u);
    VorbisAudioClip::UnloadVorbisClip(path);  // unknown now: ignored

    // A path with no file is refused by the load call and leaves no entry, unlike a damaged file,
    // which gives a clip that fails later.
    auto missing = VorbisAudioClip::LoadVorbisClip(Scratch("nothing.ogg"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(VorbisAudioClip::VorbisAudioClipRefs().size(), 0u);
}

TEST_F(VorbisClips, EachBorrowerHasItsOwnClipAndAReturnedOneIsLentAgain) {
    VorbisAudioClip* clip = LoadAndWait(path);
    ASSERT_TRUE(clip && clip->IsLoaded());
    engine::AudioClip* a = clip->BorrowAudioClip();
    engine::AudioClip* b = clip->BorrowAudioClip();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->GetName(), path);
    EXPECT_EQ(a->samples(), clip->lengthSamples());
    EXPECT_EQ(a->loadType(), engine::AudioClipLoadType::Streaming);
    clip->ReturnAudioClip(a);
    clip->ReturnAudioClip(a);        // not lent any more: ignored
    clip->ReturnAudioClip(nullptr);  // ignored
    // Three returns leave one unused clip: a second return of the same clip must not list it
    // twice, or two borrowers could be lent the same one.
    EXPECT_EQ(clip->unusedCount(), 1u);
    // The returned clip is lent again before a new one is made, so the clips in use are a and b.
    EXPECT_EQ(clip->BorrowAudioClip(), a);
    EXPECT_EQ(clip->usedCount(), 2u);

    auto* source = Make("music")->AddComponent<engine::AudioSource>();
    EXPECT_FALSE(clip->IsUsedByAudioSource(source));
    // A source counts as using the file through a borrowed clip as well as through the shared one
    // set below.
    source->SetClip(b);
    EXPECT_TRUE(clip->IsUsedByAudioSource(source));
    source->SetClip(clip->audioClip());  // the shared one
    EXPECT_TRUE(clip->IsUsedByAudioSource(source));
    // Asking twice must give the same shared clip, not a new one each time.
    EXPECT_EQ(clip->audioClip(), clip->audioClip());
}

TEST_F(VorbisClips, AReadPastTheEndIsSilenceAndAPositionIsCountedInValues) {
    VorbisAudioClip* clip = LoadAndWait(path);
    ASSERT_TRUE(clip && clip->IsLoaded());
    const std::vector<float> reference = Reference();
    VorbisAudioClip::VorbisAudioClip_Internal streamed(*clip);
    ASSERT_TRUE(streamed.hasDecoder());

    streamed.PCMSetPositionCallback(48000);
    // The position is set in frames but counted in values of all channels: frame 48000 of a stereo
    // file is value 96000.
    EXPECT_EQ(streamed.playbackPosition(), 96000);
    // Filled with 9, which no decoded sample comes near, so a value the reader left unwritten
    // would show.
    std::vector<float> data(4096, 9.0f);
    streamed.PCMReaderCallback(data.data(), 4096);
    EXPECT_EQ(streamed.playbackPosition(), 96000 + 4096);
    for (std::size_t i = 0; i < data.size(); ++i) ASSERT_NEAR(data[i], reference[96000 + i], 1e-6f) << i;

    const int length = clip->lengthSamples();
    // 1000 stereo frames are left, which is 2000 values; the read asks for 4096, so the last 2096
    // must be written as zeros.
    streamed.PCMSetPositionCallback(length - 1000);
    std::fill(data.begin(), data.end(), 9.0f);
    streamed.PCMReaderCallback(data.data(), 4096);
    const std::size_t tail = static_cast<std::size_t>(length - 1000) * 2;
    for (std::size_t i = 0; i < 2000; ++i) ASSERT_NEAR(data[i], reference[tail + i], 1e-6f) << i;
    for (std::size_t i = 2000; i < 4096; ++i) ASSERT_EQ(data[i], 0.0f) << i;
}

TEST_F(VorbisClips, ABorrowedClipPlaysTheFileAndFallsSilentWhenTheFileIsDisposed) {
    VorbisAudioClip* clip = LoadAndWait(path);
    ASSERT_TRUE(clip && clip->IsLoaded());
    auto* source = Make("music")->AddComponent<engine::AudioSource>();
    source->SetClip(clip->BorrowAudioClip());
    // One second into the song at 48 kHz.
    source->SetTimeSamples(48000);
    source->Play();
    double energy = 0;
    for (float v : MixOut(20)) energy += std::fabs(v);
    EXPECT_GT(energy, 1.0);
    VorbisAudioClip::UnloadVorbisClip(path);  // the decoder goes once the audio thread let it go
    // Lets the audio thread run after the unload before the output is measured, as the decoder is
    // released only then.
    Mix(2);
    energy = 0;
    for (float v : MixOut(20)) energy += std::fabs(v);
    // Exactly zero, not merely quiet: the source still plays its clip, but nothing of the file may
    // be heard.
    EXPECT_EQ(energy, 0.0);
}

TEST_F(VorbisClips, TruncatedCorruptAndOversizedFilesFailWithAReason) {
    std::vector<unsigned char> corrupt = bytes;
    // Overwrites 4096 bytes from a third of the way in, so the start of the file stays intact and
    // the damage lies further on.
    for (std::size_t i = corrupt.size() / 3; i < corrupt.size() / 3 + 4096; ++i) corrupt[i] = 0x5a;
    struct Case {
        std::string name;
        std::vector<unsigned char> content;
        std::size_t cap;
        std::string reason;
    };
    // Each case sets its own cap. Most use the size of the whole song, so the cap is not what
    // fails them; the oversized one is a single byte above its cap.
    const std::vector<Case> cases = {
        {"truncated.ogg", std::vector<unsigned char>(bytes.begin(), bytes.begin() + bytes.size() / 2), bytes.size(),
         "cut short"},
        {"corrupt.ogg", corrupt, bytes.size(), "broken"},
        {"overclaiming.ogg", WithLastGranule(bytes, INT32_MAX), bytes.size(), "claims"},
        {"oversized.ogg", bytes, bytes.size() - 1, "larger than"},
        {"empty.ogg", {}, bytes.size(), ""},
        {"text.ogg", {'n', 'o', 't', ' ', 'o', 'g', 'g'}, bytes.size(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the load, as the cap has to be in place when the file is read.
        VorbisAudioClip::MaxCompressedFileBytes = c.cap;
        WriteBytes(Scratch(c.name), c.content);
        VorbisAudioClip* clip = LoadAndWait(Scratch(c.name));
        // The load call itself succeeds for all of these, since the file exists; the failure shows
        // on the clip afterwards.
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsLoaded());
        ASSERT_TRUE(clip->IsFailed());
        EXPECT_NE(clip->loadError().find(c.reason), std::string::npos) << clip->loadError();
        // A failed clip lends nothing, so borrowers have to expect null.
        EXPECT_EQ(clip->BorrowAudioClip(), nullptr);
        // A failed clip keeps its entry as well and needs its unload like any other.
        VorbisAudioClip::UnloadVorbisClip(Scratch(c.name));
    }
}

} // namespace
} // namespace vurn
