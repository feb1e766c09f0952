#pragma once
// Ogg Vorbis decoding from memory, refusing bytes that are not a valid stream.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>
#include "engine/Status.h"

namespace engine::audio_detail {
class StreamReader;
}

namespace engine {

struct VorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    std::int64_t lengthSamples = 0;  // per channel
};

// Ogg Vorbis through libvorbisfile, read from memory. Bytes that are not an
// Ogg Vorbis stream are refused with the reason; a stream cut short holds what
// its last whole page says.
class VorbisDecoder {
public:
    // Refuses a stream whose length is more than its bytes could decode to.
    static Result<VorbisInfo> Probe(std::span<const unsigned char> bytes);
    // The whole stream as interleaved floats, lengthSamples x channels of
    // `info`; a stream that decodes to fewer samples than that is refused.
    static Result<std::vector<float>> DecodeAll(std::span<const unsigned char> bytes, const VorbisInfo& info);
    // A decoder over shared bytes that reads and seeks (to the exact sample)
    // without allocating once open, for use on the audio thread.
    static Result<std::unique_ptr<audio_detail::StreamReader>> OpenStream(
        std::shared_ptr<const std::vector<unsigned char>> bytes, int channels);
    // Whether one whole Ogg page (header of `headerBytes`, then its body)
    // carries the checksum of its bytes.
    static bool PageChecksumHolds(std::span<const unsigned char> page, std::size_t headerBytes);
};

} // namespace engine
