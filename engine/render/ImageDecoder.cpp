/*
 * Recognises PNG and JPEG data by its leading bytes and hands it to the matching codec. ReadInfo
 * and Decode both go through Run, which refuses a bad channel count or empty input before Sniff
 * looks at the bytes. ReadInfo asks for the header alone and keeps only the sizes, while Decode
 * asks for the pixels too. Nothing is kept between calls.
 */
#include "engine/render/ImageDecoder.h"

#include <cstring>
#include <string>

#include "engine/render/ImageCodecs.h"

namespace engine {
namespace {

enum class Codec { None, Png, Jpeg };

Codec Sniff(std::span<const std::uint8_t> encoded) {
    static constexpr std::uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The length test comes first so that memcmp stays inside a short span; four bytes of a PNG
    // signature end up as None.
    if (encoded.size() >= sizeof png && std::memcmp(encoded.data(), png, sizeof png) == 0) return Codec::Png;
    if (encoded.size() >= 2 && encoded[0] == 0xFF && encoded[1] == 0xD8) return Codec::Jpeg;
    return Codec::None;
}

Result<DecodedImage> Run(std::span<const std::uint8_t> encoded, int wantedChannels, bool headerOnly) {
    if (wantedChannels != 0 && wantedChannels != 3 && wantedChannels != 4)
        return Result<DecodedImage>::Failure(ErrorCode::InvalidArgument,
                                             "images decode to 3 or 4 channels, not " + std::to_string(wantedChannels));
    if (encoded.empty()) return Result<DecodedImage>::Failure(ErrorCode::BadData, "there are no image bytes");
    switch (Sniff(encoded)) {
    case Codec::Png: return imagecodecs::DecodePng(encoded, wantedChannels, headerOnly);
    case Codec::Jpeg: return imagecodecs::DecodeJpeg(encoded, wantedChannels, headerOnly);
    case Codec::None: break;
    }
    return Result<DecodedImage>::Failure(ErrorCode::BadData, "the data is neither a PNG nor a JPEG image");
}

} // namespace

Result<ImageInfo> ImageDecoder::ReadInfo(std::span<const std::uint8_t> encoded) {
    // Zero channels means the file's own count, so the info describes the file and not a
    // conversion.
    Result<DecodedImage> header = Run(encoded, 0, true);
    if (!header) return Result<ImageInfo>::Failure(std::move(header.status));
    return Result<ImageInfo>::Success({header.value.width, header.value.height, header.value.channels});
}

Result<DecodedImage> ImageDecoder::Decode(std::span<const std::uint8_t> encoded, int wantedChannels) {
    return Run(encoded, wantedChannels, false);
}

} // namespace engine
