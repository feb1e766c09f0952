#pragma once
// The codecs behind ImageDecoder, for its own sources only.

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Status.h"
#include "engine/render/ImageDecoder.h"

namespace engine::imagecodecs {

// With `headerOnly` the result has its size and channels but no pixels.
// `wantedChannels` is 0, 3 or 4 (checked by the caller).
Result<DecodedImage> DecodePng(std::span<const std::uint8_t> encoded, int wantedChannels, bool headerOnly);
Result<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> encoded, int wantedChannels, bool headerOnly);

// Ok when the size is accepted, else the refusal (made before any pixels exist).
inline Status CheckImageSize(long long width, long long height) {
    if (width <= 0 || height <= 0)
        return Status::Failure(ErrorCode::BadData, "the image has no pixels (" + std::to_string(width) + " x " +
                                                       std::to_string(height) + ")");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return Status::Failure(ErrorCode::OutOfRange,
                               "the image is " + std::to_string(width) + " x " + std::to_string(height) +
                                   " pixels; at most " + std::to_string(kMaxImageSide) + " x " +
                                   std::to_string(kMaxImageSide) + " are accepted");
    return {};
}

// Puts the rows of a top-first image bottom-first, in place.
inline void FlipRows(DecodedImage& image) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    std::uint8_t* data = image.pixels.data();
    for (int top = 0, bottom = image.height - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(data + static_cast<std::size_t>(top) * stride, data + static_cast<std::size_t>(top + 1) * stride,
                         data + static_cast<std::size_t>(bottom) * stride);
}

} // namespace engine::imagecodecs
