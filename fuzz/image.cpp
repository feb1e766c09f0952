// Image files as they come from a bundle, the resources or the album-art
// folder: the header, then the pixels in every layout a caller asks for.
#include <cstdlib>
#include <span>

#include "engine/render/ImageDecoder.h"

namespace {

// A decoded image holds exactly its pixels and keeps to the size limit.
void Check(const engine::DecodedImage& image, int wanted) {
    const bool fits = image.width > 0 && image.height > 0 && image.width <= engine::kMaxImageSide &&
                      image.height <= engine::kMaxImageSide && (wanted == 0 || image.channels == wanted) &&
                      image.channels >= 1 && image.channels <= 4;
    const std::size_t expected = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) *
                                 static_cast<std::size_t>(image.channels);
    if (!fits || image.pixels.size() != expected) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    const engine::Result<engine::ImageInfo> info = engine::ImageDecoder::ReadInfo(bytes);
    if (!info) return 0;
    for (int wanted : {0, 3, 4}) {
        const engine::Result<engine::DecodedImage> decoded = engine::ImageDecoder::Decode(bytes, wanted);
        if (!decoded) continue;
        Check(decoded.value, wanted);
        // The header and the pixels agree.
        if (decoded.value.width != info.value.width || decoded.value.height != info.value.height) std::abort();
        if (wanted == 0 && decoded.value.channels != info.value.channels) std::abort();
    }
    return 0;
}
