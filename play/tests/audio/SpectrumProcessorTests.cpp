// Tests of the spectrum and volume processing, the audio-output hooks and the mute switch.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "play/audio/AudioVolumeProcessor.h"
#include "play/audio/MuteSwitchDetector.h"
#include "play/audio/SetupAudioSettings.h"
#include "play/audio/SpectrumProcessor.h"

namespace vurn {
namespace {

// Feeds hand-made spectra to a processor and checks the band values that come out, then does the
// same in small for the volume curve, the output hooks and the mute messages. The fixture installs
// its own settings object as the global instance, so a test changes the settings first, requests
// analysis, and then runs a pass. Frames advance only through Step, which lets the request's
// lifetime be counted exactly. The rate of 48000 puts the top of the spectrum at 24000 Hz.
constexpr int kRate = 48000;

class SpectrumProcessorTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        references.spectrumProcessorSettings.powerMultiplier = 1000.0f;  // any line saturates its band
        GlobalReferences::SetInstance(&references);
    }
    // The settings object is a member of the fixture, so the global pointer to it is dropped
    // before the fixture is destroyed. The GPU buffers made by processing go while the scene still
    // stands.
    void TearDown() override {
        engine::ProcessInstance<GlobalReferences>::Clear();
        ComputeBufferReference::DisposeAllBuffers();
        SceneTest::TearDown();
    }
    // A spectrum of N lines, silent but for the given ones.
    static std::vector<float> Lines(std::initializer_list<int> loud, float value = 0.5f) {
        // At 48000 Hz, 512 lines lie 24000 / 512 = 46.875 Hz apart, and shared among 64 bands they
        // give eight lines to a band.
        std::vector<float> spectrum(512, 0.0f);
        for (int i : loud) spectrum[static_cast<std::size_t>(i)] = value;
        return spectrum;
    }
    void Process(const std::vector<float>& spectrum, float dt = 0.05f) {
        const std::vector<float> spectra[] = {spectrum};
        processor.ProcessFromSpectra(spectra, dt, kRate);
    }

    // Declared before the processor, so it is destroyed after it.
    GlobalReferences references;
    SpectrumProcessor processor;
};

TEST_F(SpectrumProcessorTest, EachBandSumsEightLinesAndFrequenciesMapOntoTheBands) {
    struct Case {
        int line;
        int band;
    } cases[] = {{0, 0}, {7, 0}, {8, 1}, {255, 31}, {511, 63}};
    for (const Case& c : cases) {
        // A new processor for each case: a band left loud by the case before would fall gradually
        // and spoil the zeros expected in the other bands.
        SpectrumProcessor fresh;
        fresh.RequestForThisFrame();
        const std::vector<float> spectra[] = {Lines({c.line})};
        fresh.ProcessFromSpectra(spectra, 0.05f, kRate);
        std::span<const float> bands = fresh.smoothedBands();
        ASSERT_EQ(bands.size(), 64u);
        for (int b = 0; b < 64; ++b)
            EXPECT_EQ(bands[static_cast<std::size_t>(b)], b == c.band ? 1.0f : 0.0f) << "line " << c.line << " band " << b;
    }

    processor.RequestForThisFrame();
    Process(Lines({}));
    EXPECT_EQ(processor.frequencyRange, 24000.0f);
    // The top frequency would scale to index 64, one past the end, so it has to be clamped to 63.
    // Negative and huge frequencies are held to the two ends likewise.
    EXPECT_EQ(processor.GetBandForFreq(processor.frequencyRange), 63);
    EXPECT_EQ(processor.GetBandForFreq(0.0f), 0);
    EXPECT_EQ(processor.GetBandForFreq(-50.0f), 0);
    EXPECT_EQ(processor.GetBandForFreq(1.0e9f), 63);
}

TEST_F(SpectrumProcessorTest, PowersOfSeveralSourcesAddUpToOneAtMost) {
    // With the fixture's multiplier of 1000 a single source would already reach 1 and the sum
    // could not be seen.
    references.spectrumProcessorSettings.powerMultiplier = 1.0f;
    processor.RequestForThisFrame();
    // Line 99 is at 4687.5 Hz: a = 0.05 gives 0.125 x (2 x 512 / 48000) x 0.0025 x 2 pi x 4687.5 = 0.1963.
    const std::vector<float> one = Lines({99}, 0.05f);
    const std::vector<float> spectra[] = {one, one, {}};
    processor.ProcessFromSpectra(spectra, 0.05f, kRate);
    EXPECT_NEAR(processor.smoothedBands()[12], 2 * 0.19635f, 1e-4f);
    // Six sources would add up to about 6 x 0.196 = 1.18, which is cut to 1.
    const std::vector<float> many[] = {one, one, one, one, one, one};
    processor.ProcessFromSpectra(many, 0.05f, kRate);
    EXPECT_EQ(processor.smoothedBands()[12], 1.0f);
}

TEST_F(SpectrumProcessorTest, BandsRiseAtOnceAndFallAtTheSmoothingRate) {
    processor.RequestForThisFrame();
    Process(Lines({16}));
    EXPECT_EQ(processor.smoothedBands()[2], 1.0f);
    EXPECT_EQ(processor.maxVolumeObserved, 1.0f);
    // A silent frame of 0.05 s takes away half of what is left: 1, then 0.5, then 0.25.
    Process(Lines({}), 0.05f);
    EXPECT_FLOAT_EQ(processor.smoothedBands()[2], 0.5f);
    Process(Lines({}), 0.05f);
    EXPECT_FLOAT_EQ(processor.smoothedBands()[2], 0.25f);
    Process(Lines({16}));
    EXPECT_EQ(processor.smoothedBands()[2], 1.0f);
    Process(Lines({}), 1.0f);  // a long frame lands on the fresh value
    EXPECT_EQ(processor.smoothedBands()[2], 0.0f);

    // History size 1: the average is the frame's own powers.
    Process(Lines({8}));
    EXPECT_EQ(processor.averageBands()[1], 1.0f);
    EXPECT_EQ(processor.averageBands()[2], 0.0f);
    ASSERT_NE(processor.spectrumDataBuffer, nullptr);
    EXPECT_EQ((*processor.spectrumDataBuffer)[1], 1.0f);
}

TEST_F(SpectrumProcessorTest, AHistoryOfTwoAveragesTheLastTwoFrames) {
    // With two slots, one loud and one silent frame average (1 + 0) / 2 = 0.5. The next silent
    // frame pushes the loud one out, so the average reaches exactly 0, with no trace of smoothing.
    references.spectrumProcessorSettings.historySize = 2;
    processor.RequestForThisFrame();
    Process(Lines({8}));
    Process(Lines({}));
    EXPECT_FLOAT_EQ(processor.averageBands()[1], 0.5f);
    Process(Lines({}));
    EXPECT_EQ(processor.averageBands()[1], 0.0f);
}

TEST_F(SpectrumProcessorTest, OneRequestKeepsProcessingForFiveMoreFramesThenClears) {
    Step();
    Process(Lines({8}));
    EXPECT_TRUE(processor.bandsLeft.smoothedBands.size() == 64 && processor.bandsLeft.smoothedBands[1] == 0.0f)
        << "nothing is analysed before a request";

    processor.RequestForThisFrame();
    // Frame 0 is the one the request was made in, and five more follow. The Step at the end of the
    // last round moves to the sixth frame after the request, where it has run out.
    for (int frame = 0; frame <= 5; ++frame) {
        Process(Lines({8}));
        EXPECT_TRUE(processor.WillProcess) << frame;
        EXPECT_EQ(processor.bandsLeft.smoothedBands[1], 1.0f) << frame;
        Step();
    }
    // The input is still loud here, so zeros in the smoothed, average and history bands show that
    // they were cleared and not merely left to fade.
    Process(Lines({8}));
    EXPECT_FALSE(processor.WillProcess);
    EXPECT_EQ(processor.bandsLeft.smoothedBands[1], 0.0f);
    EXPECT_EQ(processor.bandsLeft.averageBands[1], 0.0f);
    EXPECT_EQ(processor.bandsLeft.historyBands[1], 0.0f);
}

TEST_F(SpectrumProcessorTest, TheRightChannelIsNeverAnalysedAndMissingSourcesAreSilence) {
    EXPECT_TRUE(processor.smoothedBandsRight().empty());
    EXPECT_EQ(processor.GetBands(AudioChannels::RightChannel), nullptr);
    EXPECT_EQ(processor.GetBands(AudioChannels::LeftChannel), &processor.bandsLeft);

    // A list holding a null source still leaves 64 bands, sized and zero.
    engine::AudioSource* none[] = {nullptr};
    processor.ProcessFromAudioSource(none, 0.05f);
    ASSERT_EQ(processor.bandsLeft.smoothedBands.size(), 64u);
    for (float v : processor.bandsLeft.smoothedBands) EXPECT_EQ(v, 0.0f);
}

TEST_F(SpectrumProcessorTest, SettingsWithoutBandsAnalyseNothing) {
    engine::testing::LogCapture log;
    references.spectrumProcessorSettings.bandCount = 0;
    processor.RequestForThisFrame();
    Process(Lines({8}));
    EXPECT_TRUE(processor.bandsLeft.smoothedBands.empty());
    // With no bands there is no last index to clamp to, and the lookup answers 0.
    EXPECT_EQ(processor.GetBandForFreq(100.0f), 0);
}

TEST_F(SpectrumProcessorTest, TheVolumeFactorIsTheCurveAtFullVolume) {
    // The key at 1 lies between two others, so a result of 0.6 can come neither from the ends of
    // the curve nor from passing the raw volume of 1 through.
    references.audioVolumeProcessorSettings.volumeRemappingCurve =
        engine::AnimationCurve({engine::Keyframe(0.0f, 0.0f), engine::Keyframe(1.0f, 0.6f), engine::Keyframe(2.0f, 3.0f)});
    AudioVolumeProcessor volume;
    volume.ProcessFromAudioSource({});
    EXPECT_EQ(volume.rawVolume, 1.0f);
    EXPECT_FLOAT_EQ(volume.remappedVolume, 0.6f);
}

TEST_F(SpectrumProcessorTest, TheAudioOutputHooksDoNothingWithoutAPlatform) {
    Audio::SetupAudioSettings::Setup();
    Audio::SetupAudioSettings::ForcePhoneSpeakers();
    Audio::SetupAudioSettings::ForceDefaultOutput();
    EXPECT_FALSE(Audio::SetupAudioSettings::CanChangeOutput());
}

TEST_F(SpectrumProcessorTest, OnlyBooleanMuteMessagesRaiseTheEvent) {
    engine::testing::LogCapture log;
    auto* detector = Make("mute")->AddComponent<MuteSwitchDetector>();
    // The event is looked at after one frame has run with the component in the scene.
    Step();
    ASSERT_NE(detector->onMuteSwitchChanged, nullptr);
    std::vector<bool> raised;
    auto subscription = detector->onMuteSwitchChanged->SubscribeScoped([&](bool muted) { raised.push_back(muted); });
    // Letter case is ignored, but the text must otherwise match in full: "true " with its trailing
    // space is dropped just as "yes", "1" and the empty text are. Three of the seven messages
    // therefore raise the event.
    for (const char* message : {"True", "false", "TRUE", "yes", "1", "", "true "}) detector->OnMuteStateChanged(message);
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true}));
    EXPECT_FALSE(detector->isMuted());
    EXPECT_EQ(detector->volume(), 0.0f);
}

} // namespace
} // namespace vurn
