// Ogg page surgery for the decoders' tests: the last page's claim and its checksum.
#include "engine/testing/OggPages.h"

#include <algorithm>
#include <cstddef>

namespace engine::testing {

namespace {

// The Ogg page checksum (CRC-32, polynomial 0x04c11db7, checksum field as zero).
void Rechecksum(unsigned char* page, std::size_t size) {
    std::fill(page + 22, page + 26, 0);
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= static_cast<std::uint32_t>(page[i]) << 24;
        for (int b = 0; b < 8; ++b) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04c11db7u : crc << 1;
    }
    for (int i = 0; i < 4; ++i) page[22 + i] = static_cast<unsigned char>(crc >> (8 * i));
}

} // namespace

std::vector<unsigned char> WithLastGranule(std::vector<unsigned char> bytes, std::int64_t granule) {
    std::size_t at = 0, last = 0, lastSize = 0;
    while (at + 27 <= bytes.size()) {
        const int segments = bytes[at + 26];
        std::size_t body = 0;
        for (int i = 0; i < segments; ++i) body += bytes[at + 27 + i];
        last = at;
        lastSize = 27 + segments + body;
        at += lastSize;
    }
    if (lastSize == 0 || last + lastSize > bytes.size()) return bytes;
    for (int i = 0; i < 8; ++i) bytes[last + 6 + i] = static_cast<unsigned char>(granule >> (8 * i));
    Rechecksum(bytes.data() + last, lastSize);
    return bytes;
}

} // namespace engine::testing
