// VorbisDecoder: checking, probing, decoding and streaming Ogg Vorbis from memory.
#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include "engine/audio/AudioVoice.h"

namespace engine {

namespace {

// Kept out of line: inlined, its texts' known lengths lead GCC 12 to warn of
// an overflow when the message built from them is moved (a false alarm).
[[gnu::noinline]] const char* VorbisErrorText(int error) {
    // Each text completes the sentence that OggFile::Open begins with "the Ogg Vorbis data ", so
    // it starts with a verb.
    switch (error) {
    case OV_EREAD: return "could not be read";
    case OV_ENOTVORBIS: return "is not a Vorbis stream";
    case OV_EVERSION: return "has an unknown Vorbis version";
    case OV_EBADHEADER: return "has an invalid Vorbis header";
    case OV_EIMPL: return "uses a feature that is not supported";
    case OV_EBADLINK: return "has a damaged stream link";
    case OV_EINVAL: return "holds no complete stream";
    default: return "could not be decoded";
    }
}

Status CheckBytes(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return Status::Failure(ErrorCode::BadData, "the Ogg Vorbis data is empty");
    // Keeps every position within an int, so TellMemory's cast to long holds even where long has
    // 32 bits.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Status::Failure(ErrorCode::OutOfRange, "the Ogg Vorbis data is too large");
    // The length test comes first, so the comparison does not read past a shorter span.
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return Status::Failure(ErrorCode::BadData, "the data is not an Ogg stream");
    return {};
}

// The decoder's view of the bytes: reads and seeks never leave them.
struct MemorySource {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // Stays between 0 and size: ReadMemory advances only by what is left and SeekMemory refuses
    // anything outside, so size - pos cannot wrap.
    std::size_t pos = 0;
};

std::size_t ReadMemory(void* into, std::size_t size, std::size_t count, void* source) {
    auto* m = static_cast<MemorySource*>(source);
    // Guards the division below.
    if (size == 0) return 0;
    // Counts whole items only, as fread does. With 10 bytes left, size 4 and count 5, it gives
    // min(5, 2) = 2 items, copies 8 bytes and leaves 2; at the end it gives 0.
    const std::size_t items = std::min(count, (m->size - m->pos) / size);
    std::memcpy(into, m->data + m->pos, items * size);
    m->pos += items * size;
    return items;
}

int SeekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* m = static_cast<MemorySource*>(source);
    const auto size = static_cast<ogg_int64_t>(m->size);
    // An unknown whence also lands on `size` here, but the next test refuses it before the base is
    // used.
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(m->pos) : size;
    if (whence != SEEK_SET && whence != SEEK_CUR && whence != SEEK_END) return -1;
    // Compares the offset with the room on each side instead of adding first, so a huge offset
    // cannot overflow. With size 100 and pos 40, SEEK_CUR accepts -40 to 60; landing exactly on
    // the end is allowed. A refused seek leaves pos as it was.
    if (offset < -base || offset > size - base) return -1;
    m->pos = static_cast<std::size_t>(base + offset);
    return 0;
}

long TellMemory(void* source) { return static_cast<long>(static_cast<MemorySource*>(source)->pos); }

// One open decoder; it reads `source`, so it never moves.
class OggFile {
public:
    OggFile() = default;
    OggFile(const OggFile&) = delete;
    OggFile& operator=(const OggFile&) = delete;
    ~OggFile() {
        if (open) ov_clear(&vf);
    }

    Status Open(std::span<const unsigned char> bytes) {
        if (Status s = CheckBytes(bytes); !s) return s;
        // Only a view is kept, so the caller's bytes must outlive this object.
        source = {bytes.data(), bytes.size(), 0};
        // There is no close callback, because the bytes belong to the caller and ov_clear has only
        // the decoder's own memory to free.
        const ov_callbacks callbacks{ReadMemory, SeekMemory, nullptr, TellMemory};
        // A failed open has freed what it made.
        const int error = ov_open_callbacks(&source, &vf, nullptr, 0, callbacks);
        if (error != 0)
            return Status::Failure(ErrorCode::BadData, std::string("the Ogg Vorbis data ") + VorbisErrorText(error));
        // Set before the checks below, so the destructor also clears the decoder when one of them
        // refuses the stream.
        open = true;
        // ReadInfo's total length and the stream reader's seeks both need a seekable stream.
        if (!ov_seekable(&vf) || ov_streams(&vf) < 1)
            return Status::Failure(ErrorCode::BadData, "the Ogg Vorbis data holds no complete stream");
        return {};
    }

    // Up to `frames` frames into `out` as interleaved floats, `channels` per
    // frame; 0 at the end of the stream or at an error. Gaps in the data are
    // passed over.
    long Read(float* out, long frames, int channels) {
        // Goes round again only after a gap; the other outcomes return.
        for (;;) {
            float** planes = nullptr;
            int link = 0;
            // May give fewer frames than asked for. The planes belong to the decoder, one array
            // per channel, and hold only until the next call on it, so they are copied out at
            // once.
            const long got = ov_read_float(&vf, &planes, static_cast<int>(std::min<long>(frames, 4096)), &link);
            if (got == OV_HOLE) continue;
            // End and error look the same to callers; DecodeAll tells a damaged stream by counting
            // the samples it got.
            if (got <= 0) return 0;
            const vorbis_info* info = ov_info(&vf, link);
            // Surplus stream channels are dropped and missing ones are filled with silence. For a
            // stereo stream read as 3 channels, frame 2 writes out[6] and out[7] from the planes
            // and 0 to out[8].
            const int have = info ? std::min(info->channels, channels) : 0;
            for (long i = 0; i < got; ++i) {
                for (int c = 0; c < have; ++c) out[i * channels + c] = planes[c][i];
                for (int c = have; c < channels; ++c) out[i * channels + c] = 0.0f;
            }
            return got;
        }
    }

    OggVorbis_File vf{};

private:
    MemorySource source;
    bool open = false;
};

// Feeds a voice from an OggFile. It shares ownership of the encoded bytes, since the decoder only
// points into them.
class VorbisStreamReader final : public audio_detail::StreamReader {
public:
    VorbisStreamReader(std::shared_ptr<const std::vector<unsigned char>> bytes_, int channels_)
        : bytes(std::move(bytes_)), channels(channels_) {}

    Status Open() {
        if (Status s = file.Open(*bytes); !s) return s;
        const vorbis_info* info = ov_info(&file.vf, 0);
        // Read steps through the output in frames of `channels` floats, so a stream with another
        // count is refused here rather than remixed.
        if (!info || info->channels != channels)
            return Status::Failure(ErrorCode::InvalidArgument, "the Ogg Vorbis stream has "
                                   + std::to_string(info ? info->channels : 0) + " channels, not "
                                   + std::to_string(channels));
        // The decoder's buffers grow on its first blocks and seeks: grow them
        // here, so that the audio thread's reads and seeks find them ready.
        std::vector<float> scratch(static_cast<std::size_t>(4096) * channels);
        // Asks only for what is still lacking, so the total cannot pass 4096 frames and the
        // scratch buffer suffices.
        for (long frames = 0; frames < 4096;) {
            const long got = file.Read(scratch.data(), 4096 - frames, channels);
            // A clip shorter than the warm-up simply ends it; that is no failure.
            if (got <= 0) break;
            frames += got;
        }
        // Undoes the warm-up, so the first real Read starts at the first sample.
        SetPosition(0);
        return {};
    }

    // `count` is in floats, not frames, and all of them are written, with silence once the stream
    // has ended.
    void Read(float* data, int count) override {
        int filled = 0;
        // Loops because one decoder read may return less than was asked. In stereo with count 1025
        // it stops at 1024 floats, as one float cannot hold a frame, and the fill below zeroes the
        // last one.
        while (!ended && count - filled >= channels) {
            const long frames = file.Read(data + filled, (count - filled) / channels, channels);
            if (frames <= 0) {
                // Stays set, so later reads give silence without asking the decoder again, until
                // SetPosition seeks successfully.
                ended = true;
                break;
            }
            filled += static_cast<int>(frames) * channels;
        }
        std::fill(data + filled, data + count, 0.0f);
    }

    // A position past the end reads silence.
    void SetPosition(int position) override { ended = ov_pcm_seek(&file.vf, std::max(0, position)) != 0; }

private:
    // Declared before `file`, so it is released only after the decoder that points into it is
    // gone.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    OggFile file;
    int channels;
    bool ended = false;
};

Result<VorbisInfo> ReadInfo(OggFile& file, std::size_t byteCount) {
    using R = Result<VorbisInfo>;
    const vorbis_info* first = ov_info(&file.vf, 0);
    if (!first) return R::Failure(ErrorCode::BadData, "the Ogg Vorbis data has no stream header");
    VorbisInfo out;
    out.channels = first->channels;
    out.sampleRate = static_cast<int>(first->rate);
    int longestBlock = 0;
    // A chained file holds several streams one after another. One VorbisInfo describes them all,
    // so each must match the first in channels and rate.
    for (int link = 0; link < ov_streams(&file.vf); ++link) {
        const vorbis_info* info = ov_info(&file.vf, link);
        if (!info || info->channels != first->channels || info->rate != first->rate)
            return R::Failure(ErrorCode::Unsupported,
                              "the Ogg Vorbis data chains streams of different channels or sample rates");
        // The cast is needed because the libvorbis call takes a non-const pointer; the argument 1
        // asks for the long block size.
        longestBlock = std::max(longestBlock, vorbis_info_blocksize(const_cast<vorbis_info*>(info), 1));
    }
    if (out.channels < 1 || out.channels > 8)
        return R::Failure(ErrorCode::Unsupported, "the Ogg Vorbis stream has " + std::to_string(out.channels)
                                                      + " channels");
    if (out.sampleRate < 1000 || out.sampleRate > 384000)
        return R::Failure(ErrorCode::Unsupported, "the Ogg Vorbis stream's sample rate is "
                                                      + std::to_string(out.sampleRate));
    // The argument -1 asks for the sum over all links. An error comes back negative, so the test
    // below catches it together with an empty stream.
    out.lengthSamples = ov_pcm_total(&file.vf, -1);
    if (out.lengthSamples < 1) return R::Failure(ErrorCode::BadData, "the Ogg Vorbis stream holds no audio");
    // Every audio packet takes at least a lacing byte and a byte of its own,
    // and gives at most half a long block.
    const std::int64_t most = static_cast<std::int64_t>(byteCount / 2) * std::max(longestBlock / 2, 1);
    // For 10,000 bytes and a long block of 2048, the limit is 5,000 packets x 1,024 = 5,120,000
    // samples per channel. This keeps a false length from being taken as the clip's size.
    if (out.lengthSamples > most)
        return R::Failure(ErrorCode::BadData, "the Ogg Vorbis stream claims " + std::to_string(out.lengthSamples)
                                                  + " samples, more than its " + std::to_string(byteCount)
                                                  + " bytes can hold");
    return R::Success(out);
}

} // namespace

// Decodes no samples: the length is what the stream's pages claim, bounded by ReadInfo, and only
// DecodeAll checks it against real output.
Result<VorbisInfo> VorbisDecoder::Probe(std::span<const unsigned char> bytes) {
    OggFile file;
    if (Status s = file.Open(bytes); !s) return Result<VorbisInfo>::Failure(std::move(s));
    return ReadInfo(file, bytes.size());
}

Result<std::vector<float>> VorbisDecoder::DecodeAll(std::span<const unsigned char> bytes, const VorbisInfo& info) {
    using R = Result<std::vector<float>>;
    // At least one channel is required because the code below divides by the count. A length of 0
    // passes and gives an empty vector.
    if (info.channels < 1 || info.lengthSamples < 0)
        return R::Failure(ErrorCode::InvalidArgument, "no Ogg Vorbis stream to decode");
    OggFile file;
    if (Status s = file.Open(bytes); !s) return R::Failure(std::move(s));
    const auto wanted = static_cast<std::uint64_t>(info.lengthSamples) * static_cast<std::uint64_t>(info.channels);
    if (wanted > std::vector<float>().max_size())
        return R::Failure(ErrorCode::OutOfRange, "the Ogg Vorbis stream is too long");
    // The claimed length is only the last page's word for it: the buffer
    // starts at what the bytes plausibly hold and grows as they decode.
    std::vector<float> pcm;
    // Bytes x 64 caps the first reservation: 1,000,000 bytes reserve at most 64,000,000 floats,
    // however many are claimed.
    pcm.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(wanted, std::uint64_t{bytes.size()} * 64)));
    std::vector<float> chunk(static_cast<std::size_t>(4096) * info.channels);
    while (pcm.size() < wanted) {
        // Whole frames are appended, so the division is exact, and the last read shrinks to what
        // is missing. In stereo with 20,000 floats wanted and 18,000 held, room is 1,000 frames,
        // so the result cannot exceed `wanted`.
        const long room = static_cast<long>(std::min<std::uint64_t>(4096, (wanted - pcm.size()) / info.channels));
        const long frames = file.Read(chunk.data(), room, info.channels);
        if (frames <= 0) break;
        pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + frames * info.channels);
    }
    if (pcm.size() < wanted)
        return R::Failure(ErrorCode::BadData, "the Ogg Vorbis stream decodes to "
                                                  + std::to_string(pcm.size() / info.channels)
                                                  + " samples, fewer than the " + std::to_string(info.lengthSamples)
                                                  + " it claims");
    // Shrinking may copy the whole buffer, so spare room of up to a quarter is kept: 1,000,000
    // floats may hold a capacity of 1,250,000.
    if (pcm.capacity() > pcm.size() + pcm.size() / 4) pcm.shrink_to_fit();
    return R::Success(std::move(pcm));
}

Result<std::unique_ptr<audio_detail::StreamReader>> VorbisDecoder::OpenStream(
    std::shared_ptr<const std::vector<unsigned char>> bytes, int channels) {
    using R = Result<std::unique_ptr<audio_detail::StreamReader>>;
    if (!bytes) return R::Failure(ErrorCode::InvalidArgument, "no Ogg Vorbis data");
    if (channels < 1) return R::Failure(ErrorCode::InvalidArgument, "no channels to decode");
    // The reader takes a share of the bytes, so the caller may drop its own.
    auto reader = std::make_unique<VorbisStreamReader>(std::move(bytes), channels);
    // Does the allocating warm-up on the calling thread; on failure the reader is freed here with
    // its decoder.
    if (Status s = reader->Open(); !s) return R::Failure(std::move(s));
    return R::Success(std::move(reader));
}

bool VorbisDecoder::PageChecksumHolds(std::span<const unsigned char> page, std::size_t headerBytes) {
    constexpr std::size_t kLongestHeader = 27 + 255;
    // Keeps the copy below within the local array and the body length from wrapping below zero.
    if (headerBytes < 27 || headerBytes > kLongestHeader || headerBytes > page.size()) return false;
    // libogg writes the checksum into the header it is given: a copy of it.
    unsigned char header[kLongestHeader];
    std::memcpy(header, page.data(), headerBytes);
    // The body is passed without const only because the struct asks for it; the checksum call just
    // reads it.
    ogg_page copy{header, static_cast<long>(headerBytes), const_cast<unsigned char*>(page.data() + headerBytes),
                  static_cast<long>(page.size() - headerBytes)};
    // libogg clears the four checksum bytes before it sums the page, so the stored value does not
    // affect the result.
    ogg_page_checksum_set(&copy);
    // The copy now holds the computed checksum and the page still holds the stored one, both at
    // offset 22.
    return std::memcmp(header + 22, page.data() + 22, 4) == 0;
}

} // namespace engine
