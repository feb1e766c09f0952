/*
 * Builds a whole PNG as a byte string, with no compression and no state kept between calls.
 * MakeRgbaPng appends the signature and then the header, pixel and end chunks to one string, so
 * the order of its calls is the order in the file. The helpers in detail frame each chunk with its
 * length and checksum, both big-endian.
 */
#pragma once
// Small PNG files for tests, written without an image library: the pixels go
// into one uncompressed deflate block.

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

namespace detail {
inline void PutU32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xFF));
}
inline std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}
inline void Chunk(std::string& png, const char* type, const std::string& data) {
    PutU32(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data, while the length before them counts the data alone. The
    // type must have four characters.
    const std::string body = std::string(type, 4) + data;
    png += body;
    PutU32(png, Crc32(body));
}
} // namespace detail

// An RGBA PNG, rows top first, of at most 16000 pixels.
inline std::string MakeRgbaPng(int width, int height, const std::vector<std::uint8_t>& rgba) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    detail::PutU32(header, static_cast<std::uint32_t>(width));
    detail::PutU32(header, static_cast<std::uint32_t>(height));
    // Eight bits per channel, colour type 6 (RGBA), then the standard compression and filter
    // methods and no interlacing.
    header += std::string{8, 6, 0, 0, 0};
    detail::Chunk(png, "IHDR", header);
    std::string raw;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);  // no filter
        for (int i = 0; i < width * 4; ++i) raw.push_back(static_cast<char>(rgba[static_cast<std::size_t>(y * width * 4 + i)]));
    }
    std::string zlib{0x78, 0x01, 0x01};  // one final stored block
    // A stored block gives its length in 16 bits, low byte first, then the complement. A 2 by 2
    // image has 2 * (1 + 8) = 18 raw bytes, written as 12 00 ED FF in hex.
    const auto length = static_cast<std::uint16_t>(raw.size());
    zlib.push_back(static_cast<char>(length & 0xFF));
    zlib.push_back(static_cast<char>(length >> 8));
    zlib.push_back(static_cast<char>(~length & 0xFF));
    zlib.push_back(static_cast<char>((~length >> 8) & 0xFF));
    zlib += raw;
    // Adler-32 over the raw bytes, filter bytes included but not the block header; unlike the
    // block length it is stored big-endian.
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    detail::PutU32(zlib, (b << 16) | a);
    detail::Chunk(png, "IDAT", zlib);
    detail::Chunk(png, "IEND", "");
    return png;
}

} // namespace engine::testing
