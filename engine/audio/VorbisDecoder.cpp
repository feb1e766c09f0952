#include "engine/audio/VorbisDecoder.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "engine/audio/AudioVoice.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine {

namespace {

const char* VorbisErrorText(int error) {
    switch (error) {
    case VORBIS_outofmem: return "out of memory";
    case VORBIS_feature_not_supported: return "uses a feature that is not supported";
    case VORBIS_too_many_channels: return "has too many channels";
    case VORBIS_unexpected_eof: return "ends inside its headers";
    case VORBIS_invalid_setup: return "has an invalid setup header";
    case VORBIS_invalid_stream: return "is not a valid Vorbis stream";
    case VORBIS_missing_capture_pattern: return "is not an Ogg stream";
    case VORBIS_invalid_stream_structure_version: return "has an unknown Ogg version";
    case VORBIS_continued_packet_flag_invalid: return "has an invalid continued packet";
    case VORBIS_incorrect_stream_serial_number: return "mixes stream serial numbers";
    case VORBIS_invalid_first_page: return "has an invalid first page";
    case VORBIS_bad_packet_type: return "has a bad packet type";
    case VORBIS_cant_find_last_page: return "has no last page";
    case VORBIS_ogg_skeleton_not_supported: return "holds an Ogg skeleton, which is not supported";
    default: return "could not be decoded";
    }
}

Status CheckBytes(std::span<const unsigned char> bytes) {
    if (bytes.empty()) return Status::Failure(ErrorCode::BadData, "the Ogg Vorbis data is empty");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        return Status::Failure(ErrorCode::OutOfRange, "the Ogg Vorbis data is too large");
    if (bytes.size() < 4 || std::memcmp(bytes.data(), "OggS", 4) != 0)
        return Status::Failure(ErrorCode::BadData, "the data is not an Ogg stream");
    return {};
}

// Opens a decoder; with an arena, all its memory comes from there.
stb_vorbis* Open(std::span<const unsigned char> bytes, int& error, stb_vorbis_alloc* arena = nullptr) {
    error = 0;
    return stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, arena);
}

class VorbisStreamReader final : public audio_detail::StreamReader {
public:
    VorbisStreamReader(std::shared_ptr<const std::vector<unsigned char>> bytes_, std::unique_ptr<char[]> arena_,
                       stb_vorbis* decoder_, int channels_)
        : bytes(std::move(bytes_)), arena(std::move(arena_)), decoder(decoder_), channels(channels_) {}
    ~VorbisStreamReader() override { stb_vorbis_close(decoder); }

    void Read(float* data, int count) override {
        int filled = 0;
        while (filled < count) {
            const int frames = stb_vorbis_get_samples_float_interleaved(decoder, channels, data + filled,
                                                                        count - filled);
            if (frames <= 0) break;
            filled += frames * channels;
        }
        std::fill(data + filled, data + count, 0.0f);
    }

    void SetPosition(int position) override { (void)stb_vorbis_seek(decoder, static_cast<unsigned>(std::max(0, position))); }

private:
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    std::unique_ptr<char[]> arena;
    stb_vorbis* decoder;
    int channels;
};

} // namespace

Result<VorbisInfo> VorbisDecoder::Probe(std::span<const unsigned char> bytes) {
    if (Status s = CheckBytes(bytes); !s) return Result<VorbisInfo>::Failure(std::move(s));
    int error = 0;
    stb_vorbis* decoder = Open(bytes, error);
    if (!decoder)
        return Result<VorbisInfo>::Failure(ErrorCode::BadData,
                                           std::string("the Ogg Vorbis data ") + VorbisErrorText(error));
    const stb_vorbis_info info = stb_vorbis_get_info(decoder);
    VorbisInfo out;
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.lengthSamples = stb_vorbis_stream_length_in_samples(decoder);
    stb_vorbis_close(decoder);
    if (out.channels < 1 || out.channels > 8)
        return Result<VorbisInfo>::Failure(ErrorCode::Unsupported, "the Ogg Vorbis stream has "
                                           + std::to_string(out.channels) + " channels");
    if (out.sampleRate < 1000 || out.sampleRate > 384000)
        return Result<VorbisInfo>::Failure(ErrorCode::Unsupported, "the Ogg Vorbis stream's sample rate is "
                                           + std::to_string(out.sampleRate));
    if (out.lengthSamples < 1)
        return Result<VorbisInfo>::Failure(ErrorCode::BadData, "the Ogg Vorbis stream holds no audio");
    return Result<VorbisInfo>::Success(out);
}

Result<std::vector<float>> VorbisDecoder::DecodeAll(std::span<const unsigned char> bytes, const VorbisInfo& info) {
    if (Status s = CheckBytes(bytes); !s) return Result<std::vector<float>>::Failure(std::move(s));
    int error = 0;
    stb_vorbis* decoder = Open(bytes, error);
    if (!decoder)
        return Result<std::vector<float>>::Failure(ErrorCode::BadData,
                                                   std::string("the Ogg Vorbis data ") + VorbisErrorText(error));
    std::vector<float> pcm(static_cast<std::size_t>(info.lengthSamples) * info.channels, 0.0f);
    std::size_t filled = 0;
    while (filled < pcm.size()) {
        const std::size_t room = std::min<std::size_t>(pcm.size() - filled, 1 << 20);
        const int frames = stb_vorbis_get_samples_float_interleaved(decoder, info.channels, pcm.data() + filled,
                                                                    static_cast<int>(room));
        if (frames <= 0) break;
        filled += static_cast<std::size_t>(frames) * info.channels;
    }
    stb_vorbis_close(decoder);
    return Result<std::vector<float>>::Success(std::move(pcm));
}

Result<std::unique_ptr<audio_detail::StreamReader>> VorbisDecoder::OpenStream(
    std::shared_ptr<const std::vector<unsigned char>> bytes, int channels) {
    using R = Result<std::unique_ptr<audio_detail::StreamReader>>;
    if (!bytes) return R::Failure(ErrorCode::InvalidArgument, "no Ogg Vorbis data");
    if (Status s = CheckBytes(*bytes); !s) return R::Failure(std::move(s));
    int error = 0;
    for (int size = 256 * 1024; size <= 16 * 1024 * 1024; size *= 2) {
        auto arena = std::make_unique<char[]>(static_cast<std::size_t>(size));
        stb_vorbis_alloc alloc{arena.get(), size};
        if (stb_vorbis* decoder = Open(*bytes, error, &alloc))
            return R::Success(std::make_unique<VorbisStreamReader>(std::move(bytes), std::move(arena), decoder,
                                                                   channels));
        if (error != VORBIS_outofmem) break;
    }
    return R::Failure(ErrorCode::BadData, std::string("the Ogg Vorbis data ") + VorbisErrorText(error));
}

} // namespace engine
