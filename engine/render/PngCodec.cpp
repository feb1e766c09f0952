// PNG files through libpng. libpng reports errors by longjmp: everything the
// jump must not lose lives in PngSession, reached by pointer, and nothing with
// a destructor is made between the setjmp and the end of the decoding.
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include <png.h>

#include "engine/render/ImageCodecs.h"

namespace engine::imagecodecs {
namespace {

// Ancillary chunks (text, colour profiles) above this are dropped by libpng,
// so a chunk's claimed length asks for no more.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;

struct PngSession {
    std::span<const std::uint8_t> bytes;
    std::size_t offset = 0;
    png_structp png = nullptr;
    png_infop info = nullptr;
    char reason[256] = {};
    ErrorCode code = ErrorCode::BadData;
    DecodedImage image;
    std::vector<png_bytep> rows;  // interlaced files only: every row at once

    ~PngSession() { png_destroy_read_struct(&png, &info, nullptr); }
};

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* session = static_cast<PngSession*>(png_get_error_ptr(png));
    std::snprintf(session->reason, sizeof session->reason, "%s",
                  message && *message ? message : "the PNG data is damaged");
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}  // libpng carries on; so do we

void OnRead(png_structp png, png_bytep out, png_size_t length) {
    auto* session = static_cast<PngSession*>(png_get_io_ptr(png));
    if (length > session->bytes.size() - session->offset) png_error(png, "the file ends early");
    std::memcpy(out, session->bytes.data() + session->offset, length);
    session->offset += length;
}

// The file's channels as the header and the chunks before the pixels tell them.
int FileChannels(png_structp png, png_infop info) {
    const int colour = png_get_color_type(png, info);
    const bool key = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    switch (colour) {
    case PNG_COLOR_TYPE_GRAY: return key ? 2 : 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    case PNG_COLOR_TYPE_PALETTE: return key ? 4 : 3;
    case PNG_COLOR_TYPE_RGB: return key ? 4 : 3;
    default: return 4;
    }
}

// Asks libpng for 8-bit samples in `wanted` channels out of `fileChannels`.
void SetTransforms(png_structp png, int fileChannels, int wanted) {
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, a colour key to alpha
    png_set_strip_16(png);  // the high byte of 16-bit samples
    const bool fileAlpha = fileChannels == 2 || fileChannels == 4;
    if (fileChannels <= 2 && wanted >= 3) png_set_gray_to_rgb(png);
    if (fileAlpha && wanted == 3) png_set_strip_alpha(png);
    if (!fileAlpha && wanted == 4) png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
}

// Outside Run: its Status must not be alive when libpng jumps.
bool AcceptSize(PngSession& s, png_uint_32 width, png_uint_32 height) {
    const Status size = CheckImageSize(width, height);
    if (size.Ok()) return true;
    std::snprintf(s.reason, sizeof s.reason, "%s", size.message.c_str());
    s.code = size.error;
    return false;
}

// Runs libpng; a failure jumps back here with the reason in the session.
bool Run(PngSession& s, int wanted, bool headerOnly) {
    if (setjmp(png_jmpbuf(s.png))) return false;
    png_set_read_fn(s.png, &s, OnRead);
    png_set_chunk_malloc_max(s.png, kMaxChunkBytes);
    png_read_info(s.png, s.info);
    DecodedImage& image = s.image;
    const png_uint_32 width = png_get_image_width(s.png, s.info);
    const png_uint_32 height = png_get_image_height(s.png, s.info);
    if (!AcceptSize(s, width, height)) return false;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    const int fileChannels = FileChannels(s.png, s.info);
    image.channels = wanted == 0 ? fileChannels : wanted;
    if (headerOnly) return true;

    SetTransforms(s.png, fileChannels, image.channels);
    png_read_update_info(s.png, s.info);
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    if (png_get_rowbytes(s.png, s.info) != stride) png_error(s.png, "the PNG's samples are not 8 bits after conversion");
    if (png_get_interlace_type(s.png, s.info) == PNG_INTERLACE_NONE) {
        // Row by row, so memory grows with what the data really holds.
        for (int y = 0; y < image.height; ++y) {
            image.pixels.resize(static_cast<std::size_t>(y + 1) * stride);
            png_read_row(s.png, image.pixels.data() + static_cast<std::size_t>(y) * stride, nullptr);
        }
    } else {
        image.pixels.resize(stride * static_cast<std::size_t>(image.height));
        s.rows.resize(static_cast<std::size_t>(image.height));
        for (int y = 0; y < image.height; ++y) s.rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * stride;
        png_read_image(s.png, s.rows.data());
    }
    return true;
}

} // namespace

Result<DecodedImage> DecodePng(std::span<const std::uint8_t> encoded, int wantedChannels, bool headerOnly) {
    PngSession session;
    session.bytes = encoded;
    session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    if (session.png) session.info = png_create_info_struct(session.png);
    if (!session.png || !session.info)
        return Result<DecodedImage>::Failure(ErrorCode::Failed, "the PNG decoder could not start");
    if (!Run(session, wantedChannels, headerOnly))
        return Result<DecodedImage>::Failure(session.code, std::string("PNG: ") + session.reason);
    if (!headerOnly) FlipRows(session.image);
    return Result<DecodedImage>::Success(std::move(session.image));
}

} // namespace engine::imagecodecs
