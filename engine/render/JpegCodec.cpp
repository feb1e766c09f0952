// JPEG files through libjpeg-turbo. Its errors end in longjmp: what the jump
// must not lose lives in JpegSession, reached by pointer, and nothing with a
// destructor is made between the setjmp and the end of the decoding.
#include <csetjmp>
#include <cstddef>
#include <cstdio>  // jpeglib.h expects FILE and size_t declared first
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

#include "engine/render/ImageCodecs.h"

namespace engine::imagecodecs {
namespace {

// libjpeg's own working memory (a progressive file keeps every coefficient).
constexpr long kMaxDecoderMemory = 512L << 20;
// Each scan of a progressive file passes over the whole image: a few bytes
// each could otherwise keep the decoder busy for minutes.
constexpr int kMaxScans = 500;

struct JpegSession {
    std::span<const std::uint8_t> bytes;
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    bool created = false;
    char reason[JMSG_LENGTH_MAX + 64] = {};
    ErrorCode code = ErrorCode::BadData;
    DecodedImage image;
    std::vector<std::uint8_t> cmykRow;

    ~JpegSession() {
        if (created) jpeg_destroy_decompress(&cinfo);
    }
};

JpegSession& SessionOf(j_common_ptr cinfo) { return *static_cast<JpegSession*>(cinfo->client_data); }

[[noreturn]] void Fail(JpegSession& s, const char* reason) {
    std::snprintf(s.reason, sizeof s.reason, "%s", reason && *reason ? reason : "the JPEG data is damaged");
    std::longjmp(s.jump, 1);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
    char message[JMSG_LENGTH_MAX] = {};
    (*cinfo->err->format_message)(cinfo, message);
    Fail(SessionOf(cinfo), message);
}

// Damaged entropy data is only warned about and decodes to something; a file
// that ends early would decode to grey, so that one is refused.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) Fail(SessionOf(cinfo), "the file ends early");
    if (level < 0) cinfo->err->num_warnings++;
}

void OnProgress(j_common_ptr cinfo) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (decompress->input_scan_number > kMaxScans) Fail(SessionOf(cinfo), "the JPEG has too many scans");
}

// Outside Run: its Status must not be alive when libjpeg jumps.
bool AcceptSize(JpegSession& s, JDIMENSION width, JDIMENSION height) {
    const Status size = CheckImageSize(width, height);
    if (size.Ok()) return true;
    std::snprintf(s.reason, sizeof s.reason, "%s", size.message.c_str());
    s.code = size.error;
    return false;
}

// Adobe's CMYK as stored (not inverted back): each colour scaled by K.
std::uint8_t Scale(std::uint8_t colour, std::uint8_t k) {
    const unsigned t = static_cast<unsigned>(colour) * k + 128u;
    return static_cast<std::uint8_t>((t + (t >> 8)) >> 8);
}

void CmykToRgb(const std::uint8_t* cmyk, std::uint8_t* out, int width, int channels) {
    for (int x = 0; x < width; ++x, cmyk += 4, out += channels) {
        out[0] = Scale(cmyk[0], cmyk[3]);
        out[1] = Scale(cmyk[1], cmyk[3]);
        out[2] = Scale(cmyk[2], cmyk[3]);
        if (channels == 4) out[3] = 0xFF;
    }
}

J_COLOR_SPACE OutputSpace(J_COLOR_SPACE file, int channels) {
    if (file == JCS_CMYK || file == JCS_YCCK) return JCS_CMYK;
    if (channels == 1) return JCS_GRAYSCALE;
    return channels == 4 ? JCS_EXT_RGBA : JCS_RGB;
}

bool Run(JpegSession& s, int wanted, bool headerOnly) {
    if (setjmp(s.jump)) return false;
    jpeg_decompress_struct& cinfo = s.cinfo;
    cinfo.err = jpeg_std_error(&s.errors);
    s.errors.error_exit = OnError;
    s.errors.emit_message = OnMessage;
    jpeg_create_decompress(&cinfo);
    s.created = true;
    cinfo.client_data = &s;
    cinfo.mem->max_memory_to_use = kMaxDecoderMemory;
    s.progress.progress_monitor = OnProgress;
    cinfo.progress = &s.progress;
    jpeg_mem_src(&cinfo, s.bytes.data(), static_cast<unsigned long>(s.bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    if (!AcceptSize(s, cinfo.image_width, cinfo.image_height)) return false;
    DecodedImage& image = s.image;
    image.width = static_cast<int>(cinfo.image_width);
    image.height = static_cast<int>(cinfo.image_height);
    const int fileChannels = cinfo.num_components == 1 ? 1 : 3;
    if (cinfo.num_components != 1 && cinfo.num_components != 3 && cinfo.num_components != 4)
        Fail(s, "the JPEG has neither 1, 3 nor 4 colour components");
    image.channels = wanted == 0 ? fileChannels : wanted;
    if (headerOnly) return true;

    cinfo.out_color_space = OutputSpace(cinfo.jpeg_color_space, image.channels);
    jpeg_start_decompress(&cinfo);
    const bool cmyk = cinfo.out_color_space == JCS_CMYK;
    if (cinfo.output_width != cinfo.image_width || cinfo.output_height != cinfo.image_height ||
        cinfo.output_components != (cmyk ? 4 : image.channels))
        Fail(s, "the JPEG decoder gave another layout than asked");
    const std::size_t stride = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.channels);
    if (cmyk) s.cmykRow.resize(static_cast<std::size_t>(image.width) * 4);
    // Row by row, so memory grows with what the data really holds.
    while (cinfo.output_scanline < cinfo.output_height) {
        const std::size_t y = cinfo.output_scanline;
        image.pixels.resize((y + 1) * stride);
        std::uint8_t* row = image.pixels.data() + y * stride;
        JSAMPROW target = cmyk ? s.cmykRow.data() : row;
        if (jpeg_read_scanlines(&cinfo, &target, 1) != 1) Fail(s, "the JPEG gave no more rows");
        if (cmyk) CmykToRgb(s.cmykRow.data(), row, image.width, image.channels);
    }
    return true;
}

} // namespace

Result<DecodedImage> DecodeJpeg(std::span<const std::uint8_t> encoded, int wantedChannels, bool headerOnly) {
    JpegSession session;
    session.bytes = encoded;
    if (!Run(session, wantedChannels, headerOnly))
        return Result<DecodedImage>::Failure(session.code, std::string("JPEG: ") + session.reason);
    if (!headerOnly) FlipRows(session.image);
    return Result<DecodedImage>::Success(std::move(session.image));
}

} // namespace engine::imagecodecs
