// The image decoder: PNG and JPEG layouts to 8-bit pixels bottom row first,
// and a clear refusal, without a large allocation, of anything damaged or too large.
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture2D.h"

namespace engine::testing {
// Set, larger requests to operator new on this thread fail (AudioThreadTests.cpp
// replaces the operator for the whole test binary).
extern thread_local std::size_t t_allocationCap;
} // namespace engine::testing

namespace engine {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Reads in binary mode, so no line-ending translation alters the image bytes. A file that can't be
// opened gives an empty result and no error here; the cases that use it then fail, because they
// expect a "PNG: " or "JPEG: " reason and empty input is refused with "no image bytes".
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    return Bytes(s.begin(), s.end());
}

// The path is relative, so the test binary must run from the folder that holds
// tests/render/images.
Bytes Finding(const char* name) { return ReadFile(std::string("tests/render/images/") + name); }

// ---- PNG files written with libpng ----

void Sink(png_structp png, png_bytep data, png_size_t length) {
    // libpng hands over the file in pieces, so each call appends. The pointer is the `Bytes` that
    // EncodePng registered with png_set_write_fn, and it must outlive the writing.
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// `rows` as the file stores them (packed samples, 16-bit big-endian), top first.
Bytes EncodePng(int width, int height, int colourType, int depth, const std::vector<Bytes>& rows,
                const std::function<void(png_structp, png_infop)>& extra = {}, bool interlaced = false) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, Sink, nullptr);
    // The header comes first, then `extra` for the palette or transparency, then png_write_info.
    // That order matters: png_write_info emits the chunks that must stand before the pixel data,
    // so a palette set after it would come too late.
    png_set_IHDR(png, info, width, height, depth, colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (extra) extra(png, info);
    png_write_info(png, info);
    std::vector<png_bytep> pointers;
    // The pointers borrow from `rows` and copy nothing. The cast only satisfies libpng's parameter
    // type.
    for (const Bytes& row : rows) pointers.push_back(const_cast<png_bytep>(row.data()));
    // libpng reads `height` pointers from this array, so `rows` must hold at least that many rows.
    // Given the whole image, it also runs the seven Adam7 passes itself when `interlaced` is set.
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The CRC-32 that PNG chunks carry, computed bit by bit. Going through unsigned char matters: a
// byte such as 0x89 in a signed char would be sign-extended and spoil the upper bits.
std::uint32_t Crc(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // The mask `0u - (crc & 1u)` is all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied only when a one is shifted out.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Appends the most significant byte first, the order PNG uses: 8192 is 0x00002000 and goes out as
// 00 00 20 00.
void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A well-formed header that claims any size, and a few bytes of pixel data.
Bytes ClaimingPng(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    // Writes one chunk as length, type, data and checksum. The length counts the data alone, while
    // the checksum covers type and data, hence the joined `body`. A correct checksum matters: with
    // a wrong one the decoder could refuse the file as damaged before it judged the claimed size.
    auto chunk = [&png](const char* type, const std::string& data) {
        PutU32(png, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        png += body;
        PutU32(png, Crc(body));
    };
    std::string header;
    PutU32(header, width);
    PutU32(header, height);
    // Bit depth 8 and colour type 6, which is RGBA, then zero for compression, filter and
    // interlacing. With the two sizes this makes the 13 bytes an IHDR chunk must have.
    header += std::string{8, 6, 0, 0, 0};
    chunk("IHDR", header);
    // The explicit length is needed because the data contains zero bytes, at which a plain C
    // string would end.
    chunk("IDAT", std::string("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
    chunk("IEND", "");
    return Bytes(png.begin(), png.end());
}

// ---- JPEG files written with libjpeg ----

struct JpegOptions {
    // `space` and `components` must agree, 3 for RGB, 1 for greyscale and 4 for CMYK, and the
    // pixel callback must return that many bytes; otherwise the rows have the wrong length for
    // libjpeg.
    J_COLOR_SPACE space = JCS_RGB;
    int components = 3;
    bool progressive = false;
};

// `pixel(x, y)` gives the components of a pixel, y = 0 the top row.
Bytes EncodeJpeg(int width, int height, const std::function<Bytes(int, int)>& pixel, JpegOptions options = {}) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which may already report
    // through it.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer and size zero makes libjpeg allocate the output and enlarge it
    // as needed. Both variables are final only after jpeg_finish_compress, and the buffer then
    // belongs to this function.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = options.components;
    cinfo.in_color_space = options.space;
    // The defaults depend on `in_color_space`, so that is set before. Quality and progression come
    // after, because this call would reset them.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    if (options.progressive) jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    Bytes row;
    // jpeg_write_scanlines advances `next_scanline`, which therefore serves both as the loop
    // counter and as the y given to `pixel`.
    while (cinfo.next_scanline < cinfo.image_height) {
        row.clear();
        for (int x = 0; x < width; ++x) {
            const Bytes p = pixel(x, static_cast<int>(cinfo.next_scanline));
            row.insert(row.end(), p.begin(), p.end());
        }
        JSAMPROW pointer = row.data();
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    // Copied before the release below. jpeg_destroy_compress doesn't free a memory destination's
    // buffer, so it is freed separately.
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

// Ignores the coordinates, so that a one-colour image can be described through the same pixel
// callback as a patterned one.
Bytes Flat(Bytes colour, int, int) { return colour; }

// ---- Layouts ----

struct LayoutCase {
    const char* name;
    Bytes file;
    // Channels asked of Decode; 0 keeps the file's own layout.
    int wanted;
    // What ReadInfo must report, counted after expansion: a palette counts as 3, or 4 with
    // transparency, and a grey image with a colour key as 2.
    int fileChannels;
    Bytes pixels;  // bottom row first
};

std::vector<LayoutCase> PngLayouts() {
    // Returns the hook for EncodePng. The transparency table has a single entry for two colours,
    // so index 0 gets alpha 128 and index 1, which has none, must decode as opaque 255.
    const auto palette = [](bool key) {
        return [key](png_structp png, png_infop info) {
            static png_color colours[2] = {{1, 2, 3}, {4, 5, 6}};
            png_set_PLTE(png, info, colours, 2);
            static png_byte alpha[1] = {128};
            if (key) png_set_tRNS(png, info, alpha, 1, nullptr);
        };
    };
    const auto greyKey = [](png_structp png, png_infop info) {
        // The last field is the grey sample to treat as transparent. In the image with samples 7
        // and 9, the first pixel gets alpha 0 and the second 255.
        static png_color_16 key{0, 0, 0, 0, 7};
        png_set_tRNS(png, info, nullptr, 0, &key);
    };
    const auto rgbKey = [](png_structp png, png_infop info) {
        static png_color_16 key{0, 1, 2, 3, 0};
        png_set_tRNS(png, info, nullptr, 0, &key);
    };
    const Bytes grey = EncodePng(1, 2, PNG_COLOR_TYPE_GRAY, 8, {{10}, {200}});
    const Bytes greyAlpha = EncodePng(1, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {{50, 60}});
    const Bytes keyedPalette = EncodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {{0, 1}}, palette(true));
    const Bytes rgba = EncodePng(1, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, {{9, 8, 7, 6}});
    // 3 x 3 RGB with every pixel different, written interlaced.
    std::vector<Bytes> rows(3);
    // Row 0 holds 0 to 8, row 1 holds 9 to 17 and row 2 holds 18 to 26. As no value repeats, a
    // pixel put in the wrong place by an interlace pass shows up.
    for (int y = 0; y < 3; ++y)
        for (int i = 0; i < 9; ++i) rows[y].push_back(static_cast<std::uint8_t>(y * 9 + i));
    Bytes flipped;
    for (int y = 2; y >= 0; --y) flipped.insert(flipped.end(), rows[y].begin(), rows[y].end());
    // Worked values: the 2-bit byte 0x70 starts with the samples 01 and 11, that is 1 and 3, and
    // scaling by 255 / 3 gives 85 and 255. For 16-bit samples the high byte is kept, so 0xAB 0xCD
    // becomes 0xAB.
    return {
        {"grey to RGBA, the last row first", grey, 4, 1, {200, 200, 200, 255, 10, 10, 10, 255}},
        {"grey as it is", grey, 0, 1, {200, 10}},
        {"2-bit grey scaled to 8 bits", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 2, {{0x70}}), 3, 1, {85, 85, 85, 255, 255, 255}},
        {"16-bit grey keeps the high byte", EncodePng(1, 1, PNG_COLOR_TYPE_GRAY, 16, {{0xAB, 0xCD}}), 3, 1, {0xAB, 0xAB, 0xAB}},
        {"a grey colour key becomes alpha", EncodePng(2, 1, PNG_COLOR_TYPE_GRAY, 8, {{7, 9}}, greyKey), 4, 2,
         {7, 7, 7, 0, 9, 9, 9, 255}},
        {"grey and alpha to RGBA", greyAlpha, 4, 2, {50, 50, 50, 60}},
        {"grey and alpha to RGB drops alpha", greyAlpha, 3, 2, {50, 50, 50}},
        {"grey and alpha as it is", greyAlpha, 0, 2, {50, 60}},
        {"a palette with transparency", keyedPalette, 0, 4, {1, 2, 3, 128, 4, 5, 6, 255}},
        {"a palette with transparency to RGB", keyedPalette, 3, 4, {1, 2, 3, 4, 5, 6}},
        {"a palette without transparency", EncodePng(1, 1, PNG_COLOR_TYPE_PALETTE, 8, {{1}}, palette(false)), 0, 3,
         {4, 5, 6}},
        {"16-bit RGB to RGBA", EncodePng(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}), 4, 3,
         {0x12, 0x56, 0x9A, 0xFF}},
        {"an RGB colour key becomes alpha", EncodePng(2, 1, PNG_COLOR_TYPE_RGB, 8, {{1, 2, 3, 4, 5, 6}}, rgbKey), 4, 4,
         {1, 2, 3, 0, 4, 5, 6, 255}},
        {"RGBA to RGB drops alpha", rgba, 3, 4, {9, 8, 7}},
        {"RGBA as it is", rgba, 0, 4, {9, 8, 7, 6}},
        {"interlaced RGB", EncodePng(3, 3, PNG_COLOR_TYPE_RGB, 8, rows, {}, true), 0, 3, flipped},
    };
}

TEST(ImageDecoderTest, EveryPngLayoutDecodesToEightBitRowsBottomFirst) {
    for (const LayoutCase& c : PngLayouts()) {
        SCOPED_TRACE(c.name);
        Result<ImageInfo> info = ImageDecoder::ReadInfo(c.file);
        ASSERT_TRUE(info.Ok()) << info.status.message;
        EXPECT_EQ(info.value.channels, c.fileChannels);
        Result<DecodedImage> decoded = ImageDecoder::Decode(c.file, c.wanted);
        ASSERT_TRUE(decoded.Ok()) << decoded.status.message;
        EXPECT_EQ(decoded.value.channels, c.wanted == 0 ? c.fileChannels : c.wanted);
        // Ties the reported size to the buffer: a 1 x 2 grey image decoded to four channels must
        // hold 1 * 2 * 4 = 8 bytes.
        EXPECT_EQ(decoded.value.width * decoded.value.height * decoded.value.channels,
                  static_cast<int>(decoded.value.pixels.size()));
        EXPECT_EQ(decoded.value.pixels, c.pixels);
    }
}

// Each pixel within `tolerance` of `expected(x, y)`, y = 0 the bottom row; an empty expectation is not checked.
void ExpectNear(const DecodedImage& image, const std::function<Bytes(int, int)>& expected, int tolerance) {
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const Bytes want = expected(x, y);
            if (want.empty()) continue;
            for (int c = 0; c < image.channels; ++c) {
                const int got = image.pixels[(static_cast<std::size_t>(y) * image.width + x) * image.channels + c];
                ASSERT_NEAR(got, want[c], tolerance) << "pixel " << x << ", " << y << " channel " << c;
            }
        }
}

TEST(ImageDecoderTest, JpegDecodesRgbGreyCmykAndProgressiveFilesBottomRowFirst) {
    // Top half red, bottom half blue: the first decoded row is blue (the
    // rows by the edge blend, as colour is stored at half resolution).
    const auto halves = [](int, int y) { return y < 8 ? Bytes{255, 0, 0} : Bytes{0, 0, 255}; };
    // The colours meet between rows 7 and 8, so rows 6 to 9 return an empty expectation and go
    // unchecked. The fourth component is the opaque alpha that Decode must add when asked for four
    // channels.
    const auto expected = [](int, int y) {
        return y < 6 ? Bytes{0, 0, 255, 255} : y >= 10 ? Bytes{255, 0, 0, 255} : Bytes{};
    };
    for (bool progressive : {false, true}) {
        SCOPED_TRACE(progressive ? "progressive" : "baseline");
        const Bytes file = EncodeJpeg(16, 16, halves, {JCS_RGB, 3, progressive});
        ASSERT_EQ(ImageDecoder::ReadInfo(file).value.channels, 3);
        Result<DecodedImage> decoded = ImageDecoder::Decode(file, 4);
        ASSERT_TRUE(decoded.Ok()) << decoded.status.message;
        EXPECT_EQ(decoded.value.width, 16);
        ExpectNear(decoded.value, expected, 8);
    }

    const Bytes grey = EncodeJpeg(8, 8, [](int x, int y) { return Flat({90}, x, y); }, {JCS_GRAYSCALE, 1, false});
    EXPECT_EQ(ImageDecoder::ReadInfo(grey).value.channels, 1);
    Result<DecodedImage> greyRgb = ImageDecoder::Decode(grey, 3);
    ASSERT_TRUE(greyRgb.Ok()) << greyRgb.status.message;
    ExpectNear(greyRgb.value, [](int x, int y) { return Flat({90, 90, 90}, x, y); }, 1);

    // Colour scaled by K, as Adobe stores CMYK.
    const Bytes cmyk = EncodeJpeg(8, 8, [](int x, int y) { return Flat({255, 128, 0, 255}, x, y); }, {JCS_CMYK, 4, false});
    EXPECT_EQ(ImageDecoder::ReadInfo(cmyk).value.channels, 3);
    Result<DecodedImage> rgb = ImageDecoder::Decode(cmyk, 0);
    ASSERT_TRUE(rgb.Ok()) << rgb.status.message;
    EXPECT_EQ(rgb.value.channels, 3);
    ExpectNear(rgb.value, [](int x, int y) { return Flat({255, 128, 0}, x, y); }, 3);
}

// ---- Refusals ----

struct BadCase {
    std::string name;
    Bytes file;
    ErrorCode error;
    std::string reason;  // part of the message
};

// `length` must not exceed the file's size, since the end iterator is computed without a check.
Bytes Cut(const Bytes& file, std::size_t length) { return Bytes(file.begin(), file.begin() + length); }

std::vector<BadCase> BadInputs() {
    std::vector<Bytes> rows(16, Bytes(16 * 3, 77));
    const Bytes png = EncodePng(16, 16, PNG_COLOR_TYPE_RGB, 8, rows);
    const Bytes jpeg = EncodeJpeg(16, 16, [](int x, int y) { return Flat({1, 2, 3}, x, y); });
    const Bytes progressive = EncodeJpeg(16, 16, [](int x, int y) { return Flat({1, 2, 3}, x, y); }, {JCS_RGB, 3, true});
    // The 65536 square has 2^32 pixels, a product that wraps to 0 in 32 bits. The 8192 square is
    // exactly at the limit and must fail for its missing pixels, not its size. 8193 x 1 is tiny in
    // area, which shows that the limit applies to each side. The cut at 20 bytes falls inside the
    // header, after the width and before the height.
    return {
        {"a PNG whose decoder gives no reason", Finding("png-no-failure-reason.png"), ErrorCode::BadData, "PNG: "},
        {"a JPEG with a damaged Huffman table", Finding("jpeg-huffman-index-257.jpg"), ErrorCode::BadData, "JPEG: "},
        {"a PNG claiming 65536 x 65536", ClaimingPng(65536, 65536), ErrorCode::OutOfRange,
         "65536 x 65536 pixels; at most 8192 x 8192"},
        {"a PNG claiming 8192 x 8192 with one byte of pixels", ClaimingPng(8192, 8192), ErrorCode::BadData, "PNG: "},
        {"a PNG one pixel too wide", ClaimingPng(8193, 1), ErrorCode::OutOfRange, "8193 x 1"},
        {"a PNG one pixel too tall", ClaimingPng(1, 8193), ErrorCode::OutOfRange, "1 x 8193"},
        {"a PNG of no width", ClaimingPng(0, 4), ErrorCode::BadData, "PNG: "},
        {"a PNG cut in its signature", Cut(png, 6), ErrorCode::BadData, "neither a PNG nor a JPEG"},
        {"a PNG cut in its header", Cut(png, 20), ErrorCode::BadData, "ends early"},
        {"a PNG cut in its pixels", Cut(png, png.size() - 20), ErrorCode::BadData, "PNG: "},
        {"a JPEG of only its start marker", Cut(jpeg, 2), ErrorCode::BadData, "ends early"},
        {"a JPEG cut in its tables", Cut(jpeg, 100), ErrorCode::BadData, "ends early"},
        {"a JPEG cut in its pixels", Cut(jpeg, jpeg.size() - 40), ErrorCode::BadData, "ends early"},
        {"a progressive JPEG cut in its scans", Cut(progressive, progressive.size() - 40), ErrorCode::BadData,
         "ends early"},
        {"text", Bytes{'a', 'l', 'b', 'u', 'm'}, ErrorCode::BadData, "neither a PNG nor a JPEG"},
        {"nothing", Bytes{}, ErrorCode::BadData, "no image bytes"},
    };
}

TEST(ImageDecoderTest, DamagedOrOversizedFilesAreRefusedWithAReasonAndNoLargeAllocation) {
    for (const BadCase& c : BadInputs()) {
        SCOPED_TRACE(c.name);
        for (int wanted : {0, 4}) {
            Result<DecodedImage> decoded;
            bool large = false;
            // Every file here is small: nothing it claims may cost a megabyte.
            testing::t_allocationCap = 1u << 20;
            try {
                decoded = ImageDecoder::Decode(c.file, wanted);
            } catch (const std::bad_alloc&) {
                large = true;
            }
            // The cap is lifted before the checks, as a failure message may itself need memory,
            // and it is reached after the catch as well, so a failed allocation doesn't leave it
            // set.
            testing::t_allocationCap = 0;
            EXPECT_FALSE(large) << "a large allocation";
            EXPECT_EQ(decoded.status.error, c.error) << decoded.status.message;
            EXPECT_NE(decoded.status.message.find(c.reason), std::string::npos) << decoded.status.message;
            EXPECT_TRUE(decoded.value.pixels.empty());
        }
        // A texture keeps what it had.
        Texture2D texture(2, 1, TextureFormat::RGBA32);
        // A 2 x 1 RGBA32 texture holds 8 bytes; both its width and that size must survive the
        // failed load.
        const Status loaded = texture.LoadImage(c.file);
        EXPECT_EQ(loaded.error, c.error);
        EXPECT_NE(loaded.message.find("the image did not decode: "), std::string::npos) << loaded.message;
        EXPECT_EQ(texture.width(), 2);
        EXPECT_EQ(texture.pixels().size(), 8u);
    }
}

TEST(ImageDecoderTest, TheHeaderAloneTellsTheSizeAndRefusesTheOversized) {
    // The pixel data is far too short for this size, so ReadInfo can succeed only by stopping at
    // the header; the same bytes fail in Decode as BadData.
    const Bytes claims = ClaimingPng(8192, 8192);
    Result<ImageInfo> info = ImageDecoder::ReadInfo(claims);
    ASSERT_TRUE(info.Ok()) << info.status.message;
    EXPECT_EQ(info.value.width, 8192);
    EXPECT_EQ(info.value.channels, 4);
    EXPECT_EQ(ImageDecoder::ReadInfo(ClaimingPng(65536, 65536)).status.error, ErrorCode::OutOfRange);
    // Two channels is not a layout a caller may ask for, and that error must win over the bad
    // pixel data in the same file.
    EXPECT_EQ(ImageDecoder::Decode(claims, 2).status.error, ErrorCode::InvalidArgument);
}

} // namespace
} // namespace engine
