// Ogg Vorbis against the reference decoder: files encoded here decode to
// exactly libvorbisfile's samples, whole and streamed; a length the stream
// does not hold is refused; refused headers leave nothing behind.
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <malloc.h>
#include <unistd.h>

#include <vorbis/vorbisfile.h>

#include "engine/audio/AudioVoice.h"
#include "engine/audio/VorbisDecoder.h"
#include "engine/tests/audio/AudioTestSupport.h"
#include "engine/testing/OggPages.h"
#include "OggVorbisWriter.h"  // tools/audio

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// Encode synthesises a signal and writes it as Ogg Vorbis, Reference reads the same bytes through
// libvorbisfile, and FirstDifference compares the decoder's output with that by exact float
// equality. The replaced malloc family counts calls only on a thread that has set t_countMallocs,
// which lets one test show that reading and seeking do not allocate. Under a sanitizer the
// replacements are left out and the two tests that measure the heap are skipped. The claims test
// alters the last granule position so that a stream announces more samples than it holds.
#define VURN_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
// Clang reports sanitizers through __has_feature. The query is nested because a preprocessor
// without that operator could not parse it as part of the outer condition.
#define VURN_SANITIZED 1
#endif
#endif

#ifndef VURN_SANITIZED
// The C allocator, counted for threads that ask: the decoder library allocates
// through it, not through operator new.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
namespace {
// Per thread, so that allocations made elsewhere in the process during a measurement do not count.
// A constant initial value means that reading it inside malloc runs no initialiser.
thread_local bool t_countMallocs = false;
std::atomic<long> g_mallocs{0};
void CountMalloc() {
    // Relaxed order is enough, since the counter guards no other data and the test reads it on the
    // thread that did the counting.
    if (t_countMallocs) g_mallocs.fetch_add(1, std::memory_order_relaxed);
}
} // namespace
// This definition and the two below replace the C library's for the whole program. Forwarding to
// the __libc_ names keeps them from calling themselves, and since the memory still comes from
// glibc's heap, the ordinary free remains the right partner.
extern "C" void* malloc(std::size_t size) {
    CountMalloc();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    CountMalloc();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    CountMalloc();
    return __libc_realloc(p, size);
}
#endif

namespace engine::testing {
namespace {

using Bytes = std::vector<unsigned char>;

// Tones, noise, a silent stretch and sharp onsets (short blocks), different on every channel.
Bytes Encode(int channels, int rate, float quality, std::size_t frames) {
    std::vector<std::vector<float>> pcm(channels, std::vector<float>(frames));
    // A fixed seed gives the same signal on every run. It runs on from one channel to the next, so
    // the channels get different noise.
    std::uint32_t seed = 12345;
    for (int c = 0; c < channels; ++c) {
        for (std::size_t i = 0; i < frames; ++i) {
            seed = seed * 1103515245u + 12345u;
            const double t = static_cast<double>(i) / rate;
            // With 144000 frames the silence covers frames 48001 to 71999.
            const bool silent = i > frames / 3 && i < frames / 2;
            // The first 64 samples of every quarter second are raised by 0.5.
            const bool onset = (i % (rate / 4)) < 64;
            // The upper 24 bits scaled to 0..1, shifted and multiplied by 0.2, give noise between
            // -0.1 and 0.1. With the tone's 0.4 and the onset's 0.5 the peak stays within 1.0.
            const double noise = (static_cast<double>(seed >> 8) / (1 << 24) - 0.5) * 0.2;
            pcm[c][i] = silent ? 0.0f
                               : static_cast<float>(0.4 * std::sin(2 * M_PI * (220.0 * (c + 1)) * t) + noise +
                                                    (onset ? 0.5 : 0.0));
        }
    }
    std::vector<const float*> planes;
    for (const auto& p : pcm) planes.push_back(p.data());
    // The process id and channel count in the name keep test processes that run at the same time
    // from overwriting each other's file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("vurn_ogg_" + std::to_string(::getpid()) + "_" + std::to_string(channels) + ".ogg");
    OggVorbisSettings settings;
    settings.rate = rate;
    settings.quality = quality;
    EXPECT_EQ(WriteOggVorbis(path.string(), settings, planes, frames), 0);
    std::ifstream in(path, std::ios::binary);
    Bytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::filesystem::remove(path);
    return bytes;
}

// libvorbisfile's own reading of the bytes, interleaved.
std::vector<float> Reference(const Bytes& bytes, int& channels) {
    std::FILE* file = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    OggVorbis_File vf;
    std::vector<float> out;
    if (ov_open(file, &vf, nullptr, 0) != 0) {
        // When ov_open fails the file still belongs to the caller. After a success ov_clear closes
        // it, and a second fclose would be an error.
        std::fclose(file);
        ADD_FAILURE() << "the reference decoder refused the file";
        return out;
    }
    channels = ov_info(&vf, -1)->channels;
    for (;;) {
        float** planes = nullptr;
        int link = 0;
        const long frames = ov_read_float(&vf, &planes, 4096, &link);
        // OV_HOLE is negative but only reports a gap in the data, so it has to be handled before
        // the test that takes zero and other negative values as the end.
        if (frames == OV_HOLE) continue;
        if (frames <= 0) break;
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < channels; ++c) out.push_back(planes[c][i]);
    }
    ov_clear(&vf);  // closes the file
    return out;
}

// Where two runs of samples first differ, or -1; `from` is the reference's index of got[0].
long FirstDifference(const std::vector<float>& reference, std::size_t from, const float* got, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        // Past the reference's end the expected value is silence, so callers may compare reads
        // that run over the end or start beyond it.
        const float want = from + i < reference.size() ? reference[from + i] : 0.0f;
        if (got[i] != want) return static_cast<long>(i);
    }
    return -1;
}

struct EncodeCase {
    int channels, rate;
    float quality;
};

TEST(AudioOggReference, EncodedFilesDecodeToTheReferenceSamplesWholeAndStreamedFromAnyPosition) {
    const EncodeCase cases[] = {{1, 44100, 0.0f}, {2, 48000, 0.4f}, {1, 8000, -0.1f}, {3, 44100, 0.2f},
                                {6, 48000, 0.3f}};
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.channels) + " channels at " + std::to_string(c.rate));
        // One and a half seconds plus 77 frames gives an odd length for each of these rates, 66227
        // at 44100 Hz for example, so no stream ends on a block boundary.
        const auto bytes = std::make_shared<const Bytes>(Encode(c.channels, c.rate, c.quality, c.rate * 3 / 2 + 77));
        int channels = 0;
        const std::vector<float> reference = Reference(*bytes, channels);
        ASSERT_EQ(channels, c.channels);
        const std::int64_t length = static_cast<std::int64_t>(reference.size()) / channels;

        auto info = VorbisDecoder::Probe(*bytes);
        ASSERT_TRUE(info) << info.status.message;
        EXPECT_EQ(info.value.channels, c.channels);
        EXPECT_EQ(info.value.sampleRate, c.rate);
        EXPECT_EQ(info.value.lengthSamples, length);
        auto whole = VorbisDecoder::DecodeAll(*bytes, info.value);
        ASSERT_TRUE(whole) << whole.status.message;
        ASSERT_EQ(whole.value.size(), reference.size());
        EXPECT_EQ(FirstDifference(reference, 0, whole.value.data(), whole.value.size()), -1);

        // Streamed in odd-sized reads, past the end (silence there).
        auto stream = VorbisDecoder::OpenStream(bytes, c.channels);
        ASSERT_TRUE(stream) << stream.status.message;
        std::vector<float> window(static_cast<std::size_t>(777) * c.channels);
        // The limit lies one window past the reference, so the last read starts at or after the
        // end and must be all silence.
        for (std::size_t at = 0; at < reference.size() + window.size(); at += window.size()) {
            stream.value->Read(window.data(), static_cast<int>(window.size()));
            ASSERT_EQ(FirstDifference(reference, at, window.data(), window.size()), -1) << "read at " << at;
        }
        // Seeks land on the exact sample, also at the start and past the end.
        for (const std::int64_t to : {length / 3, std::int64_t{1}, std::int64_t{0}, length - 10, length + 5}) {
            stream.value->SetPosition(static_cast<int>(to));
            stream.value->Read(window.data(), static_cast<int>(window.size()));
            const std::size_t from = static_cast<std::size_t>(to) * c.channels;
            EXPECT_EQ(FirstDifference(reference, from, window.data(), window.size()), -1) << "seek to " << to;
        }
    }
}

TEST(AudioOggReference, AnOpenStreamReadsAndSeeksWithoutAllocating) {
#ifdef VURN_SANITIZED
    GTEST_SKIP() << "the sanitizers own the allocator";
#else
    const auto bytes = std::make_shared<const Bytes>(Encode(2, 48000, 0.4f, 48000 * 3));
    auto stream = VorbisDecoder::OpenStream(bytes, 2);
    ASSERT_TRUE(stream) << stream.status.message;
    std::vector<float> window(2 * 1024);
    // Encoding, opening the stream and sizing the window all allocate, so they have to be finished
    // before the counting starts.
    const long before = g_mallocs.load();
    t_countMallocs = true;
    for (int round = 0; round < 40; ++round) {
        // Every fourth round jumps to a scattered position, the first being 3 * 7919 = 23757, and
        // the reads that follow continue from there.
        if (round % 4 == 3) stream.value->SetPosition((round * 7919) % (48000 * 3 + 2000));
        for (int i = 0; i < 6; ++i) stream.value->Read(window.data(), static_cast<int>(window.size()));
    }
    stream.value->SetPosition(0);
    // 200 reads of 1024 frames make 204800, more than the 144000 in the stream, so reaching the
    // end and reading beyond it are counted too.
    for (int i = 0; i < 200; ++i) stream.value->Read(window.data(), static_cast<int>(window.size()));
    // Counting ends before the expectation, whose own allocations must not be included.
    t_countMallocs = false;
    EXPECT_EQ(g_mallocs.load() - before, 0);
#endif
}

using engine::testing::WithLastGranule;

using AudioOggClaims = AudioTest;

TEST_F(AudioOggClaims, ALengthTheStreamDoesNotHoldIsRefusedWithAReasonWithoutAllocatingIt) {
    const Bytes small = Encode(1, 44100, -0.1f, 44100 * 3 / 2);
    ASSERT_LT(small.size(), 20000u);
    const auto real = VorbisDecoder::Probe(small);
    ASSERT_TRUE(real) << real.status.message;

    // A claim of 2^31 - 1 samples: refused before anything is decoded.
    const Bytes huge = WithLastGranule(small, INT32_MAX);
    auto info = VorbisDecoder::Probe(huge);
    ASSERT_FALSE(info);
    EXPECT_NE(info.status.message.find("claims"), std::string::npos) << info.status.message;
    EXPECT_FALSE(AudioClip::LoadOggVorbis(huge, "huge", AudioClipLoadType::DecompressLoad));
    // Decoding it anyway never allocates what it claims.
    t_allocationCap = std::size_t{64} << 20;
    Result<std::vector<float>> pcm;
    // The info is built by hand because Probe refuses these bytes. Room for 2^31 - 1 floats would
    // take about 8 GiB, far over the 64 MiB cap, so the output may grow only with what is really
    // decoded.
    EXPECT_NO_THROW(pcm = VorbisDecoder::DecodeAll(huge, {1, 44100, INT32_MAX}));
    t_allocationCap = 0;
    EXPECT_FALSE(pcm);
    EXPECT_NE(pcm.status.message.find("fewer"), std::string::npos) << pcm.status.message;

    // A claim a few seconds too long passes the probe but not the decode.
    const Bytes longer = WithLastGranule(small, real.value.lengthSamples + 5 * 44100);
    auto clip = AudioClip::LoadOggVorbis(longer, "longer", AudioClipLoadType::DecompressLoad);
    ASSERT_TRUE(clip) << clip.status.message;
    ASSERT_TRUE(clip.value->LoadAudioData());
    // The decode runs in the background, so LoadAudioData succeeds and the failure shows only in
    // the load state. The wait gives up after about 5 seconds.
    for (int i = 0; i < 500 && clip.value->loadState() == AudioDataLoadState::Loading; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(clip.value->loadState(), AudioDataLoadState::Failed);
    EXPECT_NE(clip.value->loadError().find("fewer"), std::string::npos) << clip.value->loadError();
}

TEST(AudioOggReference, RefusedHeadersLeaveNoMemoryBehind) {
#ifdef VURN_SANITIZED
    GTEST_SKIP() << "the sanitizers' leak check covers this";
#else
    const Bytes bytes = Encode(2, 44100, 0.2f, 44100);
    // Where the audio pages begin: the first page with a granule position above 0.
    std::size_t headerEnd = 0;
    while (headerEnd + 27 <= bytes.size() && bytes[headerEnd + 6] == 0 && bytes[headerEnd + 7] == 0) {
        // A page is 27 fixed bytes, a table with one size per segment, and a body as long as those
        // sizes add up to. Two segments of 255 and 10 bytes make 27 + 2 + 265 = 294 bytes to step
        // over.
        const int segments = bytes[headerEnd + 26];
        std::size_t body = 0;
        for (int i = 0; i < segments; ++i) body += bytes[headerEnd + 27 + i];
        headerEnd += 27 + segments + body;
    }
    ASSERT_GT(headerEnd, 1000u);
    // Headers cut short, and headers with a damaged byte (most of them in the setup header).
    std::vector<Bytes> refused;
    for (int tenth = 3; tenth <= 10; ++tenth) {
        // Cuts run from 30 to 100 percent of the headers. The last one drops a single byte, as
        // otherwise the headers would be complete.
        refused.emplace_back(bytes.begin(), bytes.begin() + headerEnd * tenth / 10 - (tenth == 10));
        Bytes damaged(bytes.begin(), bytes.begin() + headerEnd);
        // Dividing by 11 keeps the index inside the headers even for tenth = 10. XOR with a
        // non-zero value is certain to change the byte.
        damaged[headerEnd * tenth / 11] ^= 0x5a;
        refused.push_back(std::move(damaged));
    }
    // Some damage may go unnoticed, so inputs that Probe accepts are dropped, and at least 12 of
    // the 16 must remain. This pass also probes each input once before the baseline is taken, so
    // one-time allocations do not look like leaks.
    std::erase_if(refused, [](const Bytes& b) { return bool(VorbisDecoder::Probe(b)); });
    ASSERT_GE(refused.size(), 12u);
    const std::size_t before = mallinfo2().uordblks;
    for (int round = 0; round < 50; ++round)
        for (const Bytes& b : refused) (void)VorbisDecoder::Probe(b);
    const std::size_t after = mallinfo2().uordblks;
    // At least 12 inputs in 50 rounds are 600 probes or more, so even a steady leak of 110 bytes
    // per probe would exceed 64 KiB. The margin absorbs unrelated small allocations.
    EXPECT_LT(after, before + 64 * 1024) << "leaked " << (after - before) << " bytes";
#endif
}

} // namespace
} // namespace engine::testing
