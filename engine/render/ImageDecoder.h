#pragma once
// The one way image files from outside (bundles, resources, album art) become
// pixels: PNG through libpng, JPEG through libjpeg-turbo. Sizes are checked
// from the header before any pixels are allocated, and every refusal carries a
// reason of its own.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Status.h"

namespace engine {

// Larger images are refused; with at most 4 channels this also bounds the
// decoded pixels to 256 MiB whatever the file claims.
inline constexpr int kMaxImageSide = 8192;
inline constexpr std::size_t kMaxDecodedImageBytes =
    static_cast<std::size_t>(kMaxImageSide) * static_cast<std::size_t>(kMaxImageSide) * 4;

// What the header says. `channels` counts what the file holds once a palette
// is expanded and a transparent colour key becomes alpha: 1 grey, 2 grey and
// alpha, 3 RGB, 4 RGBA (a CMYK JPEG counts as 3, as it decodes to RGB).
struct ImageInfo {
    int width = 0;
    int height = 0;
    int channels = 0;
};

// 8 bits a channel, rows from the bottom up (the first row of the file last).
struct DecodedImage {
    int width = 0;
    int height = 0;
    int channels = 0;
    std::vector<std::uint8_t> pixels;
};

class ImageDecoder {
public:
    // Reads only the header; an image over the size limit is refused here.
    static Result<ImageInfo> ReadInfo(std::span<const std::uint8_t> encoded);
    // `wantedChannels` 3 (RGB) or 4 (RGBA, opaque where the file has no
    // alpha), or 0 for the file's own channels. Failures are BadData (or
    // OutOfRange for an image over the limit) with the reason in the message.
    static Result<DecodedImage> Decode(std::span<const std::uint8_t> encoded, int wantedChannels = 0);
};

} // namespace engine
