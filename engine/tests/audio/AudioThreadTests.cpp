// The audio thread's side: streamed clips read on it, and it neither races with
// the main thread nor allocates. Here a second thread steps the null device, as
// a sound card's thread would.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>

#include "engine/application/Application.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/testing/TestFiles.h"
#include "engine/tests/audio/AudioTestSupport.h"

namespace {
// Allocations made by threads that asked to be counted.
std::atomic<long> g_countedAllocations{0};
// Off unless a thread turns it on for itself, so allocations by the other threads, such as those
// of the test code, do not disturb a count.
thread_local bool t_countAllocations = false;
} // namespace

// Each thread has its own cap, and 0 means none, so limiting one thread leaves the others alone.
thread_local std::size_t engine::testing::t_allocationCap = 0;

void* operator new(std::size_t size) {
    // Relaxed order is enough for a plain counter. A test that counts on another thread joins it
    // before reading the total.
    if (t_countAllocations) g_countedAllocations.fetch_add(1, std::memory_order_relaxed);
    // Only requests above the cap fail; one of exactly the cap still goes through.
    if (engine::testing::t_allocationCap != 0 && size > engine::testing::t_allocationCap) throw std::bad_alloc();
    // malloc(0) may return null, but operator new has to return a valid pointer even for size 0,
    // so at least one byte is asked for.
    if (void* p = std::malloc(size != 0 ? size : 1)) return p;
    throw std::bad_alloc();
}
// Forwards to the single-object form, so an array allocation is counted once and obeys the same
// cap.
void* operator new[](std::size_t size) { return ::operator new(size); }
// This form may not throw and reports failure by returning null. It counts like the others, while
// the cap applies to the plain form only.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (t_countAllocations) g_countedAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// Every form is replaced, so whatever is freed was allocated here (sanitizers check).
void* operator new(std::size_t size, std::align_val_t align) {
    if (t_countAllocations) g_countedAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    // aligned_alloc wants a size that is a multiple of the alignment, so the size is rounded up:
    // 100 bytes at alignment 64 become (100 + 63) / 64 * 64 = 128.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
// Memory from malloc and from aligned_alloc is both released with free, so all the delete forms
// below come down to the same call. Deleting null does nothing, as free allows.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace engine::testing {
namespace {

using AudioThread = AudioTest;

// A stream of frame numbers + 1 that records how it is read.
struct CountingStream {
    // The frame that the next read starts with. The counters are atomic because the audio thread
    // writes them and the main thread reads them.
    std::atomic<std::int64_t> next{0};
    std::atomic<std::int64_t> floatsRead{0};
    std::atomic<int> calls{0};
    std::atomic<int> lastPosition{-1};
    // Set once a callback runs on a thread other than audioThread, and not cleared again.
    std::atomic<bool> offThread{false};
    // Not atomic: it has to be set before the audio thread can reach a callback that reads it.
    std::thread::id audioThread;
    int channels = 2;

    // The callback points back to this object, so the stream must outlive the clip that holds it.
    // The tests declare the stream first for that reason.
    AudioClip::PCMReaderCallback Reader() {
        return [this](float* data, int count) {
            if (std::this_thread::get_id() != audioThread) offThread = true;
            std::int64_t frame = next.load();
            // count is in floats, not frames. With two channels, next = 100 and count = 4, this
            // writes 101, 101, 102, 102 and leaves next at 102.
            for (int i = 0; i < count; i += channels, ++frame)
                for (int c = 0; c < channels; ++c) data[i + c] = static_cast<float>(frame + 1);
            next = frame;
            floatsRead += count;
            ++calls;
        };
    }
    AudioClip::PCMSetPositionCallback SetPosition() {
        return [this](int position) {
            if (std::this_thread::get_id() != audioThread) offThread = true;
            // Positions are in frames, so after a seek to 5000 the next value delivered is 5001.
            next = position;
            lastPosition = position;
        };
    }
};

TEST_F(AudioThread, AStreamedClipIsReadOnTheAudioThreadExactlyAsFarAsItPlays) {
    CountingStream stream;
    // The thread id is known only once the thread exists: start it idle first.
    std::atomic<bool> go{false};
    std::vector<float> out(6 * kBuffer * 2);
    std::thread audio([&] {
        while (!go) std::this_thread::yield();
        // The output was allocated before the thread started. Six buffers are 1,536 stereo frames.
        AudioSettings::nullBackend()->Step(6, out.data());
    });
    // Set while the thread still waits for go. Storing go afterwards makes both this id and the
    // source set up below visible to it.
    stream.audioThread = audio.get_id();
    auto clip = AudioClip::Create("stream", kRate * 10, 2, kRate, true, stream.Reader(), stream.SetPosition());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.value->loadType(), AudioClipLoadType::Streaming);
    AudioSource* source = Source(clip.value.get());
    source->PlayScheduled(100.0 / kRate);  // inside the first buffer
    go = true;
    audio.join();
    AudioSettings::Update();

    EXPECT_FALSE(stream.offThread);
    // The stream is put at its start before it is first read, and since offThread stayed false,
    // that call came on the audio thread too.
    EXPECT_EQ(stream.lastPosition, 0);
    const std::int64_t played = 6 * kBuffer - 100;
    // 1536 - 100 = 1436 frames of two floats each, so 2,872. Reading ahead of what is played would
    // give a larger count.
    EXPECT_EQ(stream.floatsRead, played * 2);
    EXPECT_EQ(Left(out, 99), 0.0f);
    for (std::int64_t i = 0; i < played; ++i) ASSERT_EQ(Left(out, 100 + i), float(i + 1)) << i;
    EXPECT_EQ(source->timeSamples(), played);

    // A new position moves the read point.
    source->SetTimeSamples(5000);
    std::vector<float> moved(kBuffer * 2);
    std::thread again([&] {
        // This thread has an id of its own, which it stores before it steps the device and so
        // before the callbacks compare against it.
        stream.audioThread = std::this_thread::get_id();
        AudioSettings::nullBackend()->Step(1, moved.data());
    });
    again.join();
    EXPECT_EQ(stream.lastPosition, 5000);
    // The first frame after the move is already the new one, with nothing left over from the old
    // position.
    EXPECT_EQ(Left(moved, 0), 5001.0f);
    EXPECT_EQ(source->timeSamples(), 5000 + kBuffer);
    EXPECT_FALSE(stream.offThread);
}

TEST_F(AudioThread, ALoopingStreamSeeksBackToItsStartWithoutAGap) {
    CountingStream stream;
    stream.audioThread = std::this_thread::get_id();  // mixed on this thread here
    auto clip = AudioClip::Create("loop", 300, 2, kRate, true, stream.Reader(), stream.SetPosition());
    AudioSource* source = Source(clip.value.get());
    source->SetLoop(true);
    source->Play();
    const auto out = Mix(4);
    // 1,024 frames of a 300-frame clip wrap three times, at frames 300, 600 and 900, each inside a
    // buffer.
    for (std::size_t i = 0; i < 4 * kBuffer; ++i) ASSERT_EQ(Left(out, i), float(i % 300 + 1)) << i;
    // The reads add up to what was heard, 2,048 floats, so nothing is read and thrown away around
    // the wraps.
    EXPECT_EQ(stream.floatsRead, 4 * kBuffer * 2);
}

// Sound effects: a pool of sources replays a few compressed clips. A clip's
// decoders are lent from source to source, so a replay opens none and
// allocates nothing, and it sounds exactly as on a source of its own.
TEST_F(AudioThread, CompressedClipsReplayedOnPooledSourcesAllocateNothingAndPlayTheSamplesOfAFreshSource) {
    std::ifstream in(Application::streamingAssetsPath() + "/music/orbit_run.ogg", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Both clips come from the same bytes but are separate clips, so switching between them is a
    // real change of clip for the pooled source.
    auto a = AudioClip::LoadOggVorbis(bytes, "a", AudioClipLoadType::CompressedInMemory);
    auto b = AudioClip::LoadOggVorbis(bytes, "b", AudioClipLoadType::CompressedInMemory);
    ASSERT_TRUE(a) << a.status.message;
    ASSERT_TRUE(b) << b.status.message;
    constexpr int kBuffers = 12;
    // Allocations of this thread while `start` runs.
    auto counted = [](auto&& start) {
        const long before = g_countedAllocations.load();
        // Only this thread is counted, and only while start runs. The counter keeps growing from
        // test to test, so the result is a difference.
        t_countAllocations = true;
        start();
        t_countAllocations = false;
        return g_countedAllocations.load() - before;
    };

    AudioSource* fresh = Source(a.value.get());
    fresh->Play();
    const std::vector<float> heard = Mix(kBuffers);
    // The reference source has to go, or it would sound on in the later mixes and spoil the
    // comparison.
    DestroyImmediate(fresh->gameObject());

    // A prepared clip's first play on an idle source.
    b.value->PrepareStreams(1);
    AudioSource* pooled = Make("pooled")->AddComponent<AudioSource>();
    EXPECT_EQ(counted([&] {
                  pooled->SetClip(b.value.get());
                  pooled->Play();
              }),
              0);
    // Leaves b partly played, so the first step below replaces a clip in the middle of its play.
    Mix(2);

    struct Step {
        const char* what;
        AudioClip* clip;
        bool idleFirst;  // disabled and enabled again before, as an idle pooled source is
    };
    // The order matters: each label describes the change from the step before it, and together
    // they cover another clip and the same clip, with and without idling.
    const Step steps[] = {
        {"a after b", a.value.get(), false},
        {"b after a", b.value.get(), true},
        {"a after b, idled between", a.value.get(), true},
        {"a again", a.value.get(), true},
        {"b after a, not idled", b.value.get(), false},
        {"a after b, not idled", a.value.get(), false},
    };
    for (const Step& step : steps) {
        if (step.idleFirst) {
            pooled->SetEnabled(false);
            pooled->SetEnabled(true);
        }
        // Only SetClip and Play are counted. Mix stays outside because it allocates its output
        // vector.
        const long allocations = counted([&] {
            pooled->SetClip(step.clip);
            pooled->Play();
        });
        EXPECT_EQ(allocations, 0) << step.what;
        // Clip a is mixed for as long as the reference, so the two vectors have the same size.
        // Clip b plays just three buffers, to be cut off by the next step.
        const std::vector<float> out = Mix(step.clip == a.value.get() ? kBuffers : 3);
        if (step.clip != a.value.get()) continue;
        // Compared exactly: a decoder that kept its position or state from an earlier play would
        // show up as a different float.
        for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(out[i], heard[i]) << step.what << ", float " << i;
    }
}

TEST(AudioSdl, TheSdlDeviceMixesOnItsOwnThread) {
    // SDL's dummy driver runs a real audio thread without a sound card.
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    AudioConfiguration config;
    config.dspBufferSize = 512;
    Status opened = AudioSettings::Open(std::make_unique<SdlAudioBackend>(), config);
    // An SDL built without this driver says nothing about the engine, so the test is skipped and
    // does not fail.
    if (!opened) GTEST_SKIP() << "SDL has no dummy audio driver: " << opened.message;
    EXPECT_EQ(AudioSettings::nullBackend(), nullptr);
    // There is no null device to step here, so the test waits for the clock to move by itself, for
    // at most 300 * 10 ms = 3 s.
    for (int i = 0; i < 300 && AudioSettings::dspTime() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(AudioSettings::dspTime(), 0.0);
    AudioSettings::Close();
    EXPECT_FALSE(AudioSettings::IsOpen());
}

TEST_F(AudioThread, AThousandBuffersWhileTheMainThreadStartsAndStopsSourcesRaceAndAllocateNothing) {
    AudioConfiguration config = AudioSettings::GetConfiguration();
    // Well above the 24 sources created below.
    config.numRealVoices = 64;
    ASSERT_TRUE(AudioSettings::Reset(config));
    auto ramp = Ramp(kRate / 2);
    auto streamed = AudioClip::Create("stream", kRate, 2, kRate, true,
                                      [](float* data, int count) { std::fill(data, data + count, 0.25f); },
                                      [](int) {});
    auto ogg = AudioClip::LoadOggVorbis(Application::streamingAssetsPath() + "/music/orbit_run.ogg",
                                        AudioClipLoadType::CompressedInMemory);
    ASSERT_TRUE(ogg) << ogg.status.message;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 24; ++i) {
        // The two remainders spread the cases evenly: eight sources for each kind of clip, four of
        // them looping and four not.
        AudioClip* clip = i % 3 == 0 ? ramp.get() : i % 3 == 1 ? streamed.value.get() : ogg.value.get();
        AudioSource* source = Source(clip);
        source->gameObject()->AddComponent<AudioLowPassFilter>()->SetCutoffFrequency(3000);
        source->SetLoop(i % 2 == 0);
        sources.push_back(source);
    }
    // Spectra are recorded on the audio thread too.
    std::vector<float> bins(256);
    // The first request for each source is made before the audio thread starts and counts its
    // allocations.
    for (AudioSource* s : sources) ASSERT_TRUE(s->GetSpectrumData(bins, 0, FFTWindow::Hanning));

    std::atomic<bool> done{false};
    std::thread audio([&] {
        // Set inside the thread, because the flag is per thread. What the main thread allocates
        // meanwhile is not counted.
        t_countAllocations = true;
        for (int i = 0; i < 1000; ++i) {
            AudioSettings::nullBackend()->Step(1);
            std::this_thread::yield();
        }
        t_countAllocations = false;
        done = true;
    });
    const long before = g_countedAllocations.load();
    int round = 0;
    while (!done) {
        // 24 sources and 5 actions share no factor, so each source meets each action once in 120
        // rounds.
        AudioSource* s = sources[round % sources.size()];
        switch (round % 5) {
        case 0: s->Play(); break;
        case 1: s->PlayScheduled(AudioSettings::dspTime() + 0.01); break;
        // Gives pitches from 0.5 to 1.7 in steps of 0.2.
        case 2: s->SetPitch(0.5f + (round % 7) * 0.2f); break;
        case 3: s->SetScheduledEndTime(AudioSettings::dspTime() + 0.05); break;
        case 4: s->Stop(); break;
        }
        (void)s->isPlaying();
        (void)s->timeSamples();
        if (round % 17 == 0) (void)s->GetSpectrumData(bins, 0, FFTWindow::Hanning);
        AudioSettings::Update();
        ++round;
        if (round % 64 == 0) std::this_thread::yield();
    }
    audio.join();
    // Read only after the join, when the thread has finished counting.
    EXPECT_EQ(g_countedAllocations.load() - before, 0);
    // Shows that the main thread did work alongside the mixing, since without enough rounds the
    // test would prove little.
    EXPECT_GT(round, 100);
}

TEST_F(AudioThread, ClipsLentFromSourceToSourceWhileTheAudioThreadMixesDoNotRaceAndStillPlayExactly) {
    const std::string path = Application::streamingAssetsPath() + "/music/orbit_run.ogg";
    auto a = AudioClip::LoadOggVorbis(path, AudioClipLoadType::CompressedInMemory);
    auto b = AudioClip::LoadOggVorbis(path, AudioClipLoadType::CompressedInMemory);
    ASSERT_TRUE(a) << a.status.message;
    ASSERT_TRUE(b) << b.status.message;
    AudioSource* fresh = Source(a.value.get());
    fresh->Play();
    // The reference is mixed before the audio thread exists, so nothing else is playing in it.
    const std::vector<float> heard = Mix(8);
    DestroyImmediate(fresh->gameObject());

    std::vector<AudioSource*> sources;
    for (int i = 0; i < 6; ++i) sources.push_back(Make("pooled")->AddComponent<AudioSource>());
    std::atomic<bool> stop{false};
    std::atomic<int> buffers{0};
    std::thread audio([&] {
        while (!stop) {
            AudioSettings::nullBackend()->Step(1);
            ++buffers;
            std::this_thread::yield();
        }
    });
    // On a loaded machine the thread may not start before the rounds end: they race only once it mixes.
    while (buffers.load() == 0) std::this_thread::yield();
    for (int round = 0; round < 400; ++round) {
        AudioSource* s = sources[static_cast<std::size_t>(round) % sources.size()];
        // With six sources and four actions the pattern repeats every 12 rounds: sources 0, 2 and
        // 4 take turns playing a and being disabled and enabled, while 1, 3 and 5 take turns
        // playing b and stopping.
        switch (round % 4) {
        case 0: s->SetClip(a.value.get()); s->Play(); break;
        case 1: s->SetClip(b.value.get()); s->Play(); break;
        case 2: s->SetEnabled(false); s->SetEnabled(true); break;
        case 3: s->Stop(); break;
        }
        AudioSettings::Update();
        if (round % 16 == 0) std::this_thread::yield();
    }
    stop = true;
    // From here on this thread steps the device through Mix, so the other one must have ended
    // first.
    audio.join();
    EXPECT_GT(buffers.load(), 0);

    // Any source still playing would be added to the last mix and break the exact comparison.
    for (AudioSource* s : sources) s->Stop();
    AudioSource* last = sources.front();
    last->SetClip(a.value.get());
    last->Play();
    const std::vector<float> out = Mix(8);
    for (std::size_t i = 0; i < heard.size(); ++i) ASSERT_EQ(out[i], heard[i]) << "float " << i;
}

} // namespace
} // namespace engine::testing
