// What sources do to the sound: pitch, pan, volume in decibels, filters, spectrum.
#include <algorithm>

#include "engine/tests/audio/AudioTestSupport.h"

namespace engine::testing {
namespace {

using AudioMixing = AudioTest;

// Plays generated clips through sources and checks the mixed output frame by frame or by its RMS
// level. Each playback test makes a clip, gets a source for it, sets the property under test,
// calls Play and then Mix, which returns interleaved stereo floats. A later Mix carries on from
// where the previous one ended, so the order of setters and Mix calls matters. AudibleFrames
// counts frames whose left sample is not zero, which measures a playing time only for clips that
// never cross zero, such as a constant 1.0.
int AudibleFrames(const std::vector<float>& out) {
    int count = 0;
    for (std::size_t i = 0; i < out.size() / 2; ++i) count += out[2 * i] != 0.0f;
    return count;
}

TEST_F(AudioMixing, HalfPitchPlaysAOneSecondClipInTwoSeconds) {
    auto clip = Constant(kRate, 1.0f);
    AudioSource* source = Source(clip.get());
    source->SetPitch(0.5f);
    source->Play();
    // At pitch 0.5 an output frame advances half a clip sample, so kRate samples fill 2 * kRate
    // frames. Mixing 2.5 seconds leaves half a second of silence in which the source must have
    // stopped by itself.
    const auto out = Mix(BuffersFor(2.5));
    EXPECT_EQ(AudibleFrames(out), 2 * kRate);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixing, AClipAtHalfTheOutputRatePlaysForItsOwnLength) {
    // kRate / 2 samples at kRate / 2 Hz last one second, so the mixer has to advance half a sample
    // per output frame and fill kRate frames, not kRate / 2.
    auto clip = AudioClip::Create("slow", kRate / 2, 1, kRate / 2, false).value;
    ASSERT_TRUE(clip->SetData(std::vector<float>(kRate / 2, 1.0f), 0));
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    Source(clip.get())->Play();
    EXPECT_EQ(AudibleFrames(Mix(BuffersFor(1.5))), kRate);
}

TEST_F(AudioMixing, ResamplingInterpolatesBetweenSamples) {
    auto clip = Ramp(1000);
    AudioSource* source = Source(clip.get());
    source->SetPitch(0.5f);
    source->Play();
    const auto out = Mix(1);
    // The ramp holds 1, 2, 3 and so on. Half pitch reads it at 0, 0.5 and 1, and position 0.5 lies
    // midway between 1 and 2.
    EXPECT_FLOAT_EQ(Left(out, 0), 1.0f);
    EXPECT_FLOAT_EQ(Left(out, 1), 1.5f);
    EXPECT_FLOAT_EQ(Left(out, 2), 2.0f);
}

TEST_F(AudioMixing, NegativePitchPlaysADecompressedClipBackwards) {
    auto clip = Ramp(1000);
    AudioSource* source = Source(clip.get());
    source->SetPitch(-1.0f);
    source->Play();  // from the start, backwards: from the end
    const auto out = Mix(4);
    // Sample i of the ramp is i + 1, so playing backwards starts with 1000 from index 999, and
    // frame 999 is the 1 from index 0.
    for (std::size_t i = 0; i < 1000; ++i) ASSERT_EQ(Left(out, i), float(1000 - i)) << i;
    EXPECT_EQ(Left(out, 1000), 0.0f);
    EXPECT_FALSE(source->isPlaying());

    // From a position other than 0, backwards playback starts right there: indices 10 down to 0
    // give eleven frames with the values 11 down to 1, then silence.
    source->SetTimeSamples(10);
    source->Play();
    const auto again = Mix(1);
    EXPECT_EQ(Left(again, 0), 11.0f);
    EXPECT_EQ(Left(again, 10), 1.0f);
    EXPECT_EQ(Left(again, 11), 0.0f);
}

TEST_F(AudioMixing, PanFullyLeftSilencesTheRightChannel) {
    auto clip = Tone(440, kRate);
    AudioSource* source = Source(clip.get());
    source->SetPanStereo(-1.0f);
    source->Play();
    const auto out = Mix(20);
    // A full-scale sine has an RMS of about 0.707, so 0.5 is a loose lower bound. The right
    // channel must be exactly zero, with no leakage tolerated.
    EXPECT_GT(Rms(out, 0, 0, 20 * kBuffer), 0.5);
    EXPECT_EQ(Rms(out, 1, 0, 20 * kBuffer), 0.0);
}

TEST_F(AudioMixing, MinusSixDecibelsHalvesTheAmplitude) {
    auto clip = Constant(kRate, 1.0f);
    AudioSource* source = Source(clip.get());
    source->SetOutputAudioMixerGroup(AudioSettings::mixer().music());
    // -6.02 dB is a factor of 10^(-6.02 / 20), about 0.50003, hence the small tolerance below.
    ASSERT_TRUE(AudioSettings::mixer().SetFloat("MusicVolume", -6.02f));
    EXPECT_FLOAT_EQ(AudioSettings::mixer().GetFloat("MusicVolume").value, -6.02f);
    source->Play();
    EXPECT_NEAR(Left(Mix(1), 10), 0.5f, 0.0005f);
    // Groups multiply down the tree: master and music at -6.02 dB each.
    ASSERT_TRUE(AudioSettings::mixer().SetFloat("MasterVolume", -6.02f));
    EXPECT_NEAR(Left(Mix(1), 10), 0.25f, 0.0005f);
    ASSERT_TRUE(AudioSettings::mixer().SetFloat("MasterVolume", -80.0f));
    // -80 dB counts as mute: as a plain factor it would still leave 0.0001 of the signal, but
    // exact zero is expected.
    EXPECT_EQ(Left(Mix(1), 10), 0.0f);
}

TEST_F(AudioMixing, MixerParametersAreTheSixVolumes) {
    AudioMixer& mixer = AudioSettings::mixer();
    for (const char* name : {"MasterVolume", "MusicVolume", "SFXVolume", "VoiceVolume", "UIVolume", "GameplayVolume"}) {
        ASSERT_TRUE(mixer.SetFloat(name, -12.0f)) << name;
        EXPECT_EQ(mixer.GetFloat(name).value, -12.0f) << name;
    }
    // Parameter and group names are case-sensitive. A value out of range, in contrast, is accepted
    // and clamped: 200 reads back as 20.
    EXPECT_EQ(mixer.SetFloat("musicVolume", 0).error, ErrorCode::NotFound);
    EXPECT_EQ(mixer.GetFloat("Nope").status.error, ErrorCode::NotFound);
    EXPECT_EQ(mixer.SetFloat("SFXVolume", 200).Ok(), true);
    EXPECT_EQ(mixer.GetFloat("SFXVolume").value, 20.0f);
    EXPECT_NE(mixer.FindGroup("Music"), nullptr);
    EXPECT_EQ(mixer.FindGroup("music"), nullptr);
}

TEST(AudioDecibels, ConversionsClampTheirRanges) {
    struct Case { float linear, decibel; };
    // Linear 0 has no finite decibel value and gets the floor of -80. Linear 100 would be 40 dB
    // and is held at 20.
    for (Case c : {Case{1, 0}, Case{0, -80}, Case{100, 20}, Case{0.5f, -6.0206f}})
        EXPECT_NEAR(LinearToDecibel(c.linear), c.decibel, 0.001f) << c.linear;
    EXPECT_FLOAT_EQ(DecibelToLinear(0), 1.0f);
    // The input is clamped first: -100 becomes -80, which is 10^-4, and 40 becomes 20, which is a
    // factor of 10.
    EXPECT_FLOAT_EQ(DecibelToLinear(-100), 0.0001f);
    EXPECT_FLOAT_EQ(DecibelToLinear(40), 10.0f);
}

TEST_F(AudioMixing, LowPassAt200HzTakesAFiveKilohertzToneDownTwentyDecibels) {
    auto clip = Tone(5000, kRate);
    AudioSource* source = Source(clip.get());
    auto* filter = source->gameObject()->AddComponent<AudioLowPassFilter>();
    filter->SetCutoffFrequency(200);
    source->Play();
    const auto out = Mix(40);
    const double unfiltered = std::sqrt(0.5);
    // The first 20 buffers are left out so that the filter's settling does not count. The level is
    // relative to the sine's own RMS of sqrt(0.5).
    EXPECT_LE(20 * std::log10(Rms(out, 0, 20 * kBuffer, 40 * kBuffer) / unfiltered), -20.0);

    // Disabled, the tone passes again.
    filter->SetEnabled(false);
    const auto open = Mix(10);
    EXPECT_NEAR(Rms(open, 0, 0, 10 * kBuffer), unfiltered, 0.01);
}

TEST_F(AudioMixing, HighPassTakesALowToneDown) {
    auto clip = Tone(100, kRate);
    AudioSource* source = Source(clip.get());
    source->gameObject()->AddComponent<AudioHighPassFilter>()->SetCutoffFrequency(5000);
    source->Play();
    const auto out = Mix(60);
    EXPECT_LE(20 * std::log10(Rms(out, 0, 30 * kBuffer, 60 * kBuffer) / std::sqrt(0.5)), -40.0);
}

TEST_F(AudioMixing, SpectrumPeaksAtTheTonesBin) {
    constexpr int kBins = 512;
    // Bin k of 512 (up to 24 kHz) is k x 46.875 Hz.
    auto clip = Tone(64 * 46.875, kRate);
    AudioSource* source = Source(clip.get());
    source->SetLoop(true);
    source->Play();
    std::vector<float> bins(kBins);
    ASSERT_TRUE(source->GetSpectrumData(bins, 0, FFTWindow::Hanning));
    // The first request only starts the recording and yields zeros, so it has to come before the
    // Mix whose spectrum is wanted.
    EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);  // recording starts now
    Mix(8);
    ASSERT_TRUE(source->GetSpectrumData(bins, 0, FFTWindow::BlackmanHarris));
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 64);
    ASSERT_TRUE(source->GetSpectrumData(bins, 0, FFTWindow::Rectangular));
    // At 3000 Hz the tone sits exactly on bin 64, so even without a tapering window its energy
    // stays in one bin and a full-scale sine reads about 1.
    EXPECT_NEAR(bins[64], 1.0f, 0.01f);

    std::vector<float> wrong(100);
    EXPECT_EQ(source->GetSpectrumData(wrong, 0, FFTWindow::Hanning).error, ErrorCode::OutOfRange);
    EXPECT_EQ(source->GetSpectrumData(bins, 2, FFTWindow::Hanning).error, ErrorCode::OutOfRange);
}

TEST_F(AudioMixing, OnlyTheRealVoicesAreHeard) {
    AudioConfiguration config = AudioSettings::GetConfiguration();
    config.numRealVoices = 2;
    ASSERT_TRUE(AudioSettings::Reset(config));
    auto clip = Constant(kRate, 1.0f);
    for (int i = 0; i < 3; ++i) Source(clip.get())->Play();
    // Three sources at 1.0 with two real voices sum to 2.0, which also shows that the mix is not
    // clipped at 1.0.
    EXPECT_EQ(Left(Mix(1), 0), 2.0f);
}

TEST_F(AudioMixing, ADisabledSourceStops) {
    auto clip = Constant(kRate, 1.0f);
    AudioSource* source = Source(clip.get());
    source->Play();
    Mix(1);
    source->SetEnabled(false);
    // Disabling takes effect at once, before another buffer is mixed.
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Left(Mix(1), 0), 0.0f);
}

} // namespace
} // namespace engine::testing
