// The DSP clock and scheduled sources, checked sample by sample on the null device.
#include "engine/tests/audio/AudioTestSupport.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"

namespace engine::testing {
namespace {

using AudioScheduling = AudioTest;

// Ten buffers of 256 frames at 48,000 Hz are 2560 / 48000, about 0.0533 s. The start time is
// subtracted, so only the advance is checked.
TEST_F(AudioScheduling, ClockAdvancesByWholeBuffers) {
    EXPECT_EQ(AudioSettings::outputSampleRate(), kRate);
    const double start = AudioSettings::dspTime();
    Mix(10);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime() - start, 10.0 * kBuffer / kRate);
}

TEST_F(AudioScheduling, MixingWithoutOutputAdvancesEverySourceAsAHeardMixDoes) {
    // A quarter of a second, so the looped source wraps during the half second of a run: at pitch
    // 0.7 its 12,000 samples last about 17,143 output frames out of 94 * 256 = 24,064.
    auto clip = Ramp(kRate / 4);
    // Per buffer: the clock in samples, and each source's position and state.
    auto run = [&](bool heard) {
        const double t0 = AudioSettings::dspTime();
        AudioSource* looped = Source(clip.get());
        looped->gameObject()->AddComponent<AudioLowPassFilter>();
        looped->SetLoop(true);
        looped->SetPitch(0.7f);
        looped->Play();
        AudioSource* scheduled = Source(clip.get());
        // The start, 480 samples after t0, and the end, 9,600 samples after it, both fall inside a
        // buffer, so each run also covers a partly played buffer.
        scheduled->PlayScheduled(t0 + 0.01);
        scheduled->SetScheduledEndTime(t0 + 0.2);
        std::vector<double> seen;
        for (int i = 0; i < BuffersFor(0.5); ++i) {
            if (heard) {
                Mix(1);
            } else {
                // Mix does both steps itself. Without an output, Update has to be called by hand,
                // or the state seen on the main thread would not be refreshed in the same way.
                AudioSettings::nullBackend()->Step(1);
                AudioSettings::Update();
            }
            // The second run starts at a later clock, so times are taken relative to t0 and
            // rounded to whole samples. Otherwise floating-point error could make equal runs
            // compare unequal.
            seen.insert(seen.end(), {std::round((AudioSettings::dspTime() - t0) * kRate), double(looped->timeSamples()),
                                     double(scheduled->timeSamples()), double(scheduled->isPlaying())});
        }
        // The sources of one run must be gone before the next one, or they would be mixed along
        // with it.
        DestroyImmediate(looped->gameObject());
        DestroyImmediate(scheduled->gameObject());
        return seen;
    };
    const std::vector<double> heard = run(true);
    EXPECT_EQ(run(false), heard);
}

TEST_F(AudioScheduling, ScheduledStartIsExactToTheSampleAndEndStopsAtItsSample) {
    // The frame indexes below are absolute times multiplied by 48,000, which holds only if the
    // clock starts at 0.
    ASSERT_EQ(AudioSettings::dspTime(), 0.0);
    auto clip = Ramp(kRate);
    AudioSource* source = Source(clip.get());
    source->PlayScheduled(1.0);
    source->SetScheduledEndTime(1.25);
    // A source that waits for its scheduled start already counts as playing.
    EXPECT_TRUE(source->isPlaying());
    const auto out = Mix(BuffersFor(1.5));
    // 48,000 is not a multiple of 256: the start falls inside a buffer.
    ASSERT_NE(48000 % kBuffer, 0);
    // The last frame before the start is silent, and frame 48000 holds the ramp's first sample, 1.
    EXPECT_EQ(Left(out, 47999), 0.0f);
    EXPECT_EQ(Left(out, 48000), 1.0f);
    EXPECT_EQ(Left(out, 48001), 2.0f);
    // The end is exclusive: 1.25 s is frame 60000, so frame 59999 is the last one heard and holds
    // 59999 - 48000 + 1 = 12000.
    EXPECT_EQ(Left(out, 59999), 12000.0f);
    EXPECT_EQ(Left(out, 60000), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioScheduling, AnEndAskedAgainHoldsAndIsSentAfreshOnceAStopOrPlayClearedIt) {
    auto clip = Ramp(kRate);
    AudioSource* source = Source(clip.get());
    source->PlayScheduled(1.0);
    // Moved away and back, then asked again unchanged.
    source->SetScheduledEndTime(1.25);
    // The last end asked for counts. If 1.3 stayed in force, the source would still sound at frame
    // 60000.
    source->SetScheduledEndTime(1.3);
    source->SetScheduledEndTime(1.25);
    source->SetScheduledEndTime(1.25);
    // A stop and a new play clear the voice's end: the same end is sent again.
    source->Stop();
    // The clip lasts a full second, so if this play lost its end, frame 60000 would hold 12001
    // instead of silence.
    source->PlayScheduled(1.0);
    source->SetScheduledEndTime(1.25);
    const auto out = Mix(BuffersFor(1.5));
    EXPECT_EQ(Left(out, 48000), 1.0f);
    EXPECT_EQ(Left(out, 59999), 12000.0f);
    EXPECT_EQ(Left(out, 60000), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioScheduling, LoopWrapsWithoutGapOrDoubledSample) {
    // 300 is not a multiple of 256, so the wraps fall inside buffers: the first is at frame 300,
    // in the second buffer. Frame 299 holds 300 and frame 300 holds 1 again.
    auto clip = Ramp(300);
    AudioSource* source = Source(clip.get());
    source->SetLoop(true);
    source->Play();
    const auto out = Mix(8);
    for (std::size_t i = 0; i < 8 * kBuffer; ++i) ASSERT_EQ(Left(out, i), float(i % 300 + 1)) << "frame " << i;
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioScheduling, PastStartPlaysAtTheNextBufferAndEndBeforeStartNeverPlays) {
    // Four buffers bring the clock to 1024 / 48000, about 0.021 s, so the start at 0.001 s below
    // is already past.
    Mix(4);
    auto clip = Ramp(1000);
    AudioSource* late = Source(clip.get());
    late->PlayScheduled(0.001);
    AudioSource* never = Source(clip.get());
    never->SetVolume(0.5f);
    never->PlayScheduled(AudioSettings::dspTime() + 0.5);
    // The end lies a quarter of a second before the start, which leaves this source nothing to
    // play.
    never->SetScheduledEndTime(AudioSettings::dspTime() + 0.25);
    const auto out = Mix(1);
    // A late start does not skip what was missed: the clip begins with its first sample at the
    // next buffer.
    EXPECT_EQ(Left(out, 0), 1.0f);
    // Goes beyond the scheduled start at 0.5 s, so the source is seen to have finished and not
    // just to be waiting.
    Mix(BuffersFor(0.6));
    EXPECT_FALSE(never->isPlaying());
}

TEST_F(AudioScheduling, ScheduledPositionHoldsUntilTheRealStart) {
    auto clip = Ramp(kRate * 4);
    AudioSource* source = Source(clip.get());
    source->SetTimeSamples(1000);
    EXPECT_EQ(source->timeSamples(), 1000);
    const double start = AudioSettings::dspTime() + 0.5;
    source->PlayScheduled(start);
    // Mixes only buffers that end at or before the start, and so stops just ahead of the buffer
    // that contains it.
    while (AudioSettings::dspTime() + double(kBuffer) / kRate <= start) {
        EXPECT_EQ(source->timeSamples(), 1000);
        Mix(1);
    }
    EXPECT_EQ(source->timeSamples(), 1000);
    const auto out = Mix(1);
    // The offset of the start within its buffer. With the clock starting at 0, 0.5 s is sample
    // 24000, and 24000 % 256 = 192.
    const int begun = static_cast<int>(std::llround(start * kRate)) % kBuffer;
    EXPECT_EQ(Left(out, begun), 1001.0f);
    // Only the rest of the buffer is played: 256 - 192 = 64 samples, so the position goes from
    // 1000 to 1064.
    EXPECT_EQ(source->timeSamples(), 1000 + kBuffer - begun);
}

TEST_F(AudioScheduling, RetimingEveryFrameNeverRestartsOrSkipsAStartedSource) {
    auto clip = Ramp(kRate * 4);
    AudioSource* source = Source(clip.get());
    const double start = AudioSettings::dspTime() + 0.1;
    source->PlayScheduled(start);
    // The ramp value due next. It stays 0 until the first sound, which works because the ramp
    // itself holds no 0, so a 0 in the output means silence.
    float expected = 0;
    for (int frame = 0; frame < 100; ++frame) {
        const double now = AudioSettings::dspTime();
        // As a conductor does: the same start with a little jitter, then,
        // once started, a start in the future and an end moving along.
        const double jitter = frame % 2 ? 0.0004 : -0.0004;
        // Before the start, the time moves by 0.0004 s, about 19 samples, to either side.
        // Afterwards it is 0.1 s ahead in each frame, which would silence or restart the source if
        // it were obeyed.
        source->SetScheduledStartTime(expected == 0 ? start + jitter : now + 0.1);
        source->SetScheduledEndTime(now + 2.0);
        const auto out = Mix(1);
        for (std::size_t i = 0; i < kBuffer; ++i) {
            if (Left(out, i) == 0.0f) {
                ASSERT_EQ(expected, 0.0f) << "a gap at frame " << frame;
                continue;
            }
            if (expected == 0.0f) expected = 1.0f;
            ASSERT_EQ(Left(out, i), expected) << "frame " << frame;
            expected += 1.0f;
        }
    }
    // 25,600 frames less the 4,800 before the start, plus 1 for the next value due, is 20,801. The
    // tolerance of 20 covers the 19 samples of jitter.
    EXPECT_NEAR(expected, float(100 * kBuffer - 4800 + 1), 20.0f);  // started within the jitter
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioScheduling, StopAndPlayRestart) {
    auto clip = Ramp(10000);
    AudioSource* source = Source(clip.get());
    source->Play();
    Mix(2);
    EXPECT_EQ(source->timeSamples(), 2 * kBuffer);
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    // Stop also rewinds, so the next Play begins with sample 1 and not where the source was
    // stopped.
    EXPECT_EQ(source->timeSamples(), 0);
    EXPECT_EQ(Left(Mix(1), 0), 0.0f);
    source->Play();
    EXPECT_EQ(Left(Mix(1), 0), 1.0f);
    // A clip that ends stops by itself, and Play again starts from its beginning.
    source->SetTimeSamples(9990);
    const auto out = Mix(1);
    // From position 9990 only ten samples are left: frames 0 to 9 hold 9991 to 10000, and the rest
    // of the buffer is silent.
    EXPECT_EQ(Left(out, 9), 10000.0f);
    EXPECT_EQ(Left(out, 10), 0.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioScheduling, ResetChangesTheConfigurationAndRaisesTheEventOnce) {
    int raised = 0;
    // Starts as true, so the false expected below can only come from the event.
    bool deviceChanged = true;
    auto token = AudioSettings::OnAudioConfigurationChanged().Subscribe([&](bool changed) {
        ++raised;
        deviceChanged = changed;
    });
    AudioConfiguration config = AudioSettings::GetConfiguration();
    config.dspBufferSize = 512;
    config.sampleRate = 44100;
    ASSERT_TRUE(AudioSettings::Reset(config));
    EXPECT_EQ(AudioSettings::GetConfiguration(), config);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(deviceChanged);
    EXPECT_EQ(AudioSettings::nullBackend()->bufferSize(), 512);

    // A refused configuration leaves the current one in place and raises no event, as the two
    // checks after both attempts show.
    AudioConfiguration bad = config;
    bad.speakerMode = AudioSpeakerMode::Mode5point1;
    EXPECT_EQ(AudioSettings::Reset(bad).error, ErrorCode::Unsupported);
    bad = config;
    bad.numRealVoices = bad.numVirtualVoices + 1;
    EXPECT_EQ(AudioSettings::Reset(bad).error, ErrorCode::OutOfRange);
    EXPECT_EQ(AudioSettings::GetConfiguration(), config);
    EXPECT_EQ(raised, 1);
    // The handler refers to local variables of this test, so it must not stay subscribed after
    // they are gone.
    AudioSettings::OnAudioConfigurationChanged().Unsubscribe(token);
}

TEST_F(AudioScheduling, DspTimeKeepsRunningAcrossAReset) {
    Mix(100);
    const double before = AudioSettings::dspTime();
    AudioConfiguration config = AudioSettings::GetConfiguration();
    config.sampleRate = 44100;
    ASSERT_TRUE(AudioSettings::Reset(config));
    // The time carries over in seconds. Counting the 25,600 samples mixed so far at the new rate
    // would make it jump from 0.533 s to 0.580 s.
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), before);
    Mix(1);
    EXPECT_DOUBLE_EQ(AudioSettings::dspTime(), before + 256.0 / 44100);
}

} // namespace
} // namespace engine::testing

namespace engine::testing {
namespace {

// No fixture here: the test needs the default way of opening a device, and so it also closes the
// device itself.
TEST(AudioDevice, WithoutASoundDeviceTheNullDeviceOpensWithOneLogLine) {
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    LogCapture log;
    AudioSettings::OpenDefaultDevice();
    EXPECT_TRUE(AudioSettings::IsOpen());
    EXPECT_NE(AudioSettings::nullBackend(), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "using the silent null device"), 1);
    // The fallback is the only thing logged, with no further warning or error beside it.
    EXPECT_EQ(log.Messages().size(), 1u);
    AudioSettings::Close();
    EXPECT_FALSE(AudioSettings::IsOpen());
}

} // namespace
} // namespace engine::testing
