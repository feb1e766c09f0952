#pragma once
// Ogg page surgery for the decoders' tests: files that claim what they do not hold.

#include <cstdint>
#include <vector>

namespace engine::testing {

// The bytes with the last page's granule position (the stream's length) set to
// `granule`, its checksum made right again, so only the claim is wrong.
std::vector<unsigned char> WithLastGranule(std::vector<unsigned char> bytes, std::int64_t granule);

} // namespace engine::testing
